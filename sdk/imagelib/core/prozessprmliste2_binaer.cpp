// The word-buffer form of the parameter-block list: 64 header words, the block count at
// word 64, then every block as position word, 64-word name field and its three arrays.
#include "prozessprmliste2.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>
#include <vector>

namespace {

// Doubles as the index of the count word, so the first block starts at word 65.
constexpr std::int64_t kKopf = 64;
constexpr std::int64_t kNamenWoerter = 64;

std::int64_t BlockGroesse(const ProzessPrm& b)
{
    // The 68 fixed words are one position word, 64 name words and three length words; a double
    // takes two words. A block with 2 keys, 3 integers and 1 double needs 68 + 2 + 3 + 2 = 75.
    return 68 + std::int64_t{b.OPrmLen} + b.IPrmLen + 2 * std::int64_t{b.DPrmLen};
}

std::int32_t Umdrehen(std::int32_t wort)
{
    // Shifting unsigned keeps the sign bit from being dragged in: 0x01000000 becomes 1.
    const auto u = static_cast<std::uint32_t>(wort);
    return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

// Reads a buffer of either byte order word by word; every access lies below the size.
class WortLeser
{
public:
    WortLeser(const std::int32_t* worte, std::int64_t groesse, bool tausch)
        : worte_(worte), groesse_(groesse), tausch_(tausch)
    {
    }

    std::int64_t Rest(std::int64_t pos) const { return groesse_ - pos; }
    std::int32_t Wort(std::int64_t pos) const { return tausch_ ? Umdrehen(worte_[pos]) : worte_[pos]; }
    double Double(std::int64_t pos) const
    {
        // A double can start at an odd word, where it may not be aligned for direct access, so its
        // bytes are copied out. For the other byte order all eight are reversed together, which
        // also exchanges the two words.
        unsigned char bytes[8];
        std::memcpy(bytes, worte_ + pos, 8);
        if (tausch_)
            std::reverse(bytes, bytes + 8);
        double wert = 0.0;
        std::memcpy(&wert, bytes, 8);
        return wert;
    }
    const char* Bytes(std::int64_t pos) const { return reinterpret_cast<const char*>(worte_ + pos); }

private:
    const std::int32_t* worte_;
    std::int64_t groesse_;
    bool tausch_;
};

// Reads the block at pos; false (nothing allocated) when it does not fit in the words
// left or carries a negative length.
bool LeseBlock(const WortLeser& leser, std::int64_t* pos, ProzessPrm* block)
{
    // Works on a copy of the position; the caller's value moves only once the whole block has been
    // read.
    std::int64_t p = *pos;
    if (leser.Rest(p) < 1 + kNamenWoerter + 1)
        return false;
    char name[ProzessPrm::kNameLaenge] = {};
    const char* feld = leser.Bytes(p + 1);
    // Name bytes are taken as they stand in either byte order. One byte less than the array is
    // copied, so the terminating zero remains.
    std::memcpy(name, feld, strnlen(feld, ProzessPrm::kNameLaenge - 1));
    p += 1 + kNamenWoerter;

    const std::int32_t nO = leser.Wort(p++);
    // The extra word is the next length, which is read without another check: 2 keys need at least
    // 3 words left. These tests also run before the vectors are sized, so a length larger than the
    // buffer never leads to an allocation.
    if (nO < 0 || leser.Rest(p) < std::int64_t{nO} + 1)
        return false;
    const std::int64_t oStart = p;
    p += nO;
    const std::int32_t nI = leser.Wort(p++);
    if (nI < 0 || leser.Rest(p) < std::int64_t{nI} + 1)
        return false;
    const std::int64_t iStart = p;
    p += nI;
    const std::int32_t nD = leser.Wort(p++);
    if (nD < 0 || leser.Rest(p) < 2 * std::int64_t{nD})
        return false;
    const std::int64_t dStart = p;
    p += 2 * std::int64_t{nD};

    std::vector<std::int32_t> o(static_cast<std::size_t>(nO));
    std::vector<std::int32_t> i(static_cast<std::size_t>(nI));
    std::vector<double> d(static_cast<std::size_t>(nD));
    for (std::int32_t k = 0; k < nO; ++k)
        o[static_cast<std::size_t>(k)] = leser.Wort(oStart + k);
    for (std::int32_t k = 0; k < nI; ++k)
        i[static_cast<std::size_t>(k)] = leser.Wort(iStart + k);
    for (std::int32_t k = 0; k < nD; ++k)
        d[static_cast<std::size_t>(k)] = leser.Double(dStart + 2 * std::int64_t{k});
    block->Setze(nO, o.data(), nI, i.data(), nD, d.data(), name);
    *pos = p;
    return true;
}

}  // namespace

int ProzessPrmListe2::BinaerGroesse()
{
    // The count word is included, so an empty list takes 65 words.
    std::int64_t groesse = kKopf + 1;
    for (const ProzessPrmKnoten* node = first; node; node = node->next)
        groesse += BlockGroesse(node->block);
    // Summed in 64 bits and capped, so the cast cannot wrap to a negative size.
    return static_cast<int>(std::min<std::int64_t>(groesse, std::numeric_limits<std::int32_t>::max()));
}

int ProzessPrmListe2::SchreibeBinaer(std::int32_t size, std::int32_t* words)
{
    const std::int32_t groesse = BinaerGroesse();
    // A call with size 0 therefore asks for the size: an empty list answers -65 and words is not
    // touched.
    if (size < groesse)
        return -groesse;
    std::fill(words, words + kKopf, 0);
    words[0] = 1;
    words[1] = 0;
    words[2] = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::time(nullptr)));
    words[kKopf] = count;
    std::int64_t pos = kKopf + 1;
    std::int32_t position = 0;
    for (const ProzessPrmKnoten* node = first; node; node = node->next) {
        const ProzessPrm& b = node->block;
        words[pos++] = position++;
        char name[ProzessPrm::kNameLaenge] = {};
        std::memcpy(name, b.name, strnlen(b.name, ProzessPrm::kNameLaenge - 1));
        std::memcpy(words + pos, name, sizeof name);
        pos += kNamenWoerter;
        words[pos++] = b.OPrmLen;
        std::copy(b.OPrm, b.OPrm + b.OPrmLen, words + pos);
        pos += b.OPrmLen;
        words[pos++] = b.IPrmLen;
        std::copy(b.IPrm, b.IPrm + b.IPrmLen, words + pos);
        pos += b.IPrmLen;
        words[pos++] = b.DPrmLen;
        // memcpy must not get a null pointer even for zero bytes, so an empty array is skipped.
        if (b.DPrmLen > 0)
            std::memcpy(words + pos, b.DPrm, static_cast<std::size_t>(b.DPrmLen) * sizeof(double));
        pos += 2 * std::int64_t{b.DPrmLen};
    }
    return groesse;
}

int ProzessPrmListe2::LeseBinaer(std::int32_t size, const std::int32_t* words)
{
    // A buffer without the 65 header words (or without words at all) cannot be read.
    if (!words || size < kKopf + 1)
        return 1;
    // Word 0 holds the version. A 1 stored in the other byte order reads as 16777216, well above
    // 255, which reveals the swap.
    const bool tausch = words[0] > 255;
    const WortLeser leser(words, size, tausch);
    const std::int32_t version = leser.Wort(0);
    // Checked before Clear, so a rejected buffer leaves the present content alone.
    if (version > 1 || (version == 1 && leser.Wort(1) > 0))
        return 1;
    Clear();
    const std::int32_t anzahl = std::max(leser.Wort(kKopf), 0);
    std::int64_t pos = kKopf + 1;
    try {
        // After Clear, count starts at 0 and grows with each insertion, so it serves as the loop
        // counter.
        while (count < anzahl && pos < size) {
            ProzessPrm block;
            std::int64_t naechste = pos;
            if (!LeseBlock(leser, &naechste, &block))
                break;
            // Inserting at the front reverses the order: a buffer holding A B C yields the list C
            // B A. The stored position words are not consulted.
            FuegeVorneEin(&block);
            pos = naechste;
        }
    } catch (const std::bad_alloc&) {
        // The blocks read so far stay.
    }
    // Points behind the last complete block, which may be short of size when a block did not fit.
    return static_cast<int>(pos);
}
