// The parameter-block text file and the same text parsed from memory.
#include "prozessprmliste2.h"

#include "textdatei.h"
#include "textzahlen.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

namespace {

constexpr std::int32_t kMaxWerte = 1048576;
constexpr std::size_t kMaxName = ProzessPrm::kNameLaenge - 1;

// Each line is stripped of leading and trailing blanks and tabs before it is written.
void SchreibeZeile(std::string* datei, std::string_view zeile)
{
    const std::size_t anfang = zeile.find_first_not_of(" \t");
    if (anfang != std::string_view::npos) {
        const std::size_t ende = zeile.find_last_not_of(" \t");
        datei->append(zeile.substr(anfang, ende - anfang + 1));
    }
    datei->append("\r\n");
}

template <class T, class Anhaengen>
std::string FeldZeile(const char* keyword, const T* werte, std::int32_t anzahl, Anhaengen anhaengen)
{
    std::string zeile = keyword;
    zeile += " \t ";
    for (std::int32_t k = 0; k < anzahl; ++k) {
        anhaengen(&zeile, werte[k]);
        zeile += " \t ";
    }
    return zeile;
}

std::string ZahlZeile(const char* keyword, std::int64_t wert)
{
    std::string zeile = keyword;
    zeile += " \t ";
    HaengeGanzzahlAn(&zeile, wert);
    zeile += " ";
    return zeile;
}

bool Enthaelt(std::string_view zeile, const char* wort)
{
    return zeile.find(wort) != std::string_view::npos;
}

// Lines of a file: LF, CR LF or CR end a line; empty lines are lines too; the last line
// needs no line end.
class DateiZeilen
{
public:
    explicit DateiZeilen(std::string_view text) : leser_(text, text.size() + 1) {}
    bool Naechste(std::string_view* zeile) { return leser_.Naechste(zeile); }

private:
    ZeilenLeser leser_;
};

// Lines of a text in memory, split with NaechsteZeile: runs of CR and LF end a line,
// empty lines vanish, and every line needs a line end behind it.
class TextZeilen
{
public:
    TextZeilen(ProzessPrmListe2& liste, const char* text) : liste_(liste), text_(text) {}
    bool Naechste(std::string_view* zeile)
    {
        std::int32_t ende = 0;
        if (liste_.NaechsteZeile(text_, start_, &ende) != 0)
            return false;
        std::string_view teil(text_ + start_, static_cast<std::size_t>(ende - start_));
        // A line may begin with the line end of the previous one.
        const std::size_t anfang = teil.find_first_not_of("\r\n");
        *zeile = anfang == std::string_view::npos ? std::string_view() : teil.substr(anfang);
        start_ = ende + 1;
        return true;
    }

private:
    ProzessPrmListe2& liste_;
    const char* text_;
    std::int32_t start_ = 0;
};

// Name line: the first blank-delimited word behind the first tab; a bare "Name" line
// (written for an empty name) is read as its own first word.
bool LeseName(std::string_view zeile, char (&name)[ProzessPrm::kNameLaenge])
{
    const std::size_t tab = zeile.find('\t');
    std::string_view rest = tab == std::string_view::npos ? zeile : zeile.substr(tab + 1);
    const std::size_t anfang = rest.find_first_not_of(" \t\r\n\v\f");
    if (anfang == std::string_view::npos)
        return false;
    rest = rest.substr(anfang);
    const std::size_t ende = rest.find_first_of(" \t\r\n\v\f");
    const std::string_view wort = rest.substr(0, std::min({ende, rest.size(), kMaxName}));
    wort.copy(name, wort.size());
    name[wort.size()] = '\0';
    return true;
}

// Count line: a decimal integer behind the first tab, 0 to 1048576.
bool LeseAnzahl(std::string_view zeile, std::int32_t* anzahl)
{
    const std::size_t tab = zeile.find('\t');
    if (tab == std::string_view::npos)
        return false;
    std::size_t pos = tab + 1;
    return LeseGanzzahl(zeile, &pos, anzahl) && *anzahl >= 0 && *anzahl <= kMaxWerte;
}

// Array line: cut at its keyword; the value of each element is the number behind the next
// tab. Missing or unreadable values repeat the last value read; a line without any
// value is malformed.
template <class T, class Lesen>
bool LeseFeld(std::string_view zeile, const char* keyword, std::int32_t anzahl, std::vector<T>* werte, Lesen lesen)
{
    const std::size_t stelle = zeile.find(keyword);
    if (stelle == std::string_view::npos)
        return false;
    werte->assign(static_cast<std::size_t>(anzahl), T{});
    std::size_t pos = stelle + std::char_traits<char>::length(keyword);
    bool gelesen = false;
    T letzter{};
    for (std::int32_t k = 0; k < anzahl; ++k) {
        const std::size_t tab = zeile.find('\t', pos);
        if (tab != std::string_view::npos) {
            pos = tab + 1;
            std::size_t zahlPos = pos;
            T wert{};
            if (lesen(zeile, &zahlPos, &wert)) {
                letzter = wert;
                gelesen = true;
            }
        }
        if (!gelesen)
            return false;
        (*werte)[static_cast<std::size_t>(k)] = letzter;
    }
    return true;
}

}  // namespace

int ProzessPrmListe2::SchreibeDatei(const std::string& directory, const std::string& fileName)
{
    std::string datei;
    SchreibeZeile(&datei, "Log");
    SchreibeZeile(&datei, "Log \t Erzeugungszeit (GM) : " + UtcZeitText(std::time(nullptr)));
    SchreibeZeile(&datei, "Log");
    std::string anzahl = "Anzahl \t ProzessPrm : ";
    HaengeGanzzahlAn(&anzahl, count);
    SchreibeZeile(&datei, anzahl);
    SchreibeZeile(&datei, "Log");
    std::int64_t position = 0;
    for (const ProzessPrmKnoten* node = first; node; node = node->next, ++position) {
        const ProzessPrm& b = node->block;
        SchreibeZeile(&datei, ZahlZeile("ProzessPrm", 2 * position));
        SchreibeZeile(&datei, std::string("Name \t ") + b.name + " ");
        SchreibeZeile(&datei, ZahlZeile("OPrmLen", b.OPrmLen));
        SchreibeZeile(&datei, FeldZeile("OPrm", b.OPrm, b.OPrmLen, HaengeGanzzahlAn));
        SchreibeZeile(&datei, ZahlZeile("IPrmLen", b.IPrmLen));
        SchreibeZeile(&datei, FeldZeile("IPrm", b.IPrm, b.IPrmLen, HaengeGanzzahlAn));
        SchreibeZeile(&datei, ZahlZeile("DPrmLen", b.DPrmLen));
        SchreibeZeile(&datei, FeldZeile("DPrm", b.DPrm, b.DPrmLen, HaengeDoubleAn));
    }
    SchreibeZeile(&datei, "Log");

    return SchreibeGanzeDatei(DateiPfad(directory, fileName), datei) ? 0 : -1;
}

template <class Zeilen>
int ProzessPrmListe2::LeseBloecke(Zeilen& zeilen)
{
    std::string_view zeile;
    // Comment lines, the count line (its number is not used), comment lines.
    do {
        if (!zeilen.Naechste(&zeile))
            return -1;
    } while (Enthaelt(zeile, "Log"));
    do {
        if (!zeilen.Naechste(&zeile))
            return -1;
    } while (Enthaelt(zeile, "Log"));

    std::vector<std::int32_t> oprm;
    std::vector<std::int32_t> iprm;
    std::vector<double> dprm;
    while (Enthaelt(zeile, "ProzessPrm")) {
        // Seven lines in fixed order: name, key count, keys, integer count, integers,
        // double count, doubles.
        std::string_view z[7];
        for (std::string_view& teil : z)
            if (!zeilen.Naechste(&teil))
                return -1;
        char name[ProzessPrm::kNameLaenge];
        std::int32_t nO = 0;
        std::int32_t nI = 0;
        std::int32_t nD = 0;
        if (!LeseName(z[0], name) || !LeseAnzahl(z[1], &nO) || !LeseFeld(z[2], "OPrm", nO, &oprm, LeseGanzzahl)
            || !LeseAnzahl(z[3], &nI) || !LeseFeld(z[4], "IPrm", nI, &iprm, LeseGanzzahl) || !LeseAnzahl(z[5], &nD)
            || !LeseFeld(z[6], "DPrm", nD, &dprm, LeseDouble))
            return -1;
        ProzessPrm block;
        block.Setze(nO, oprm.data(), nI, iprm.data(), nD, dprm.data(), name);
        FuegeVorneEin(&block);
        if (!zeilen.Naechste(&zeile))
            return -1;
    }
    return 0;
}

int ProzessPrmListe2::LeseDatei(const std::string& directory, const std::string& fileName)
{
    std::string inhalt;
    if (!LeseGanzeDatei(DateiPfad(directory, fileName), &inhalt) || inhalt.empty())
        return -1;
    try {
        DateiZeilen zeilen(inhalt);
        return LeseBloecke(zeilen);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int ProzessPrmListe2::LeseText(std::int32_t /*length: the text is NUL-terminated*/, const char* text)
{
    if (!text)
        return -1;
    try {
        TextZeilen zeilen(*this, text);
        return LeseBloecke(zeilen);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int ProzessPrmListe2::NaechsteZeile(const char* text, std::int32_t start, std::int32_t* end)
{
    auto zeilenende = [](char c) { return c == '\r' || c == '\n'; };
    std::int64_t p = start;
    while (text[p] != '\0' && !zeilenende(text[p]))
        ++p;
    if (text[p] == '\0')
        return -1;
    if (p == start) {
        while (zeilenende(text[p]))
            ++p;
        while (text[p] != '\0' && !zeilenende(text[p]))
            ++p;
        if (text[p] == '\0')
            return -1;
    }
    if (p > std::numeric_limits<std::int32_t>::max())
        return -1;
    *end = static_cast<std::int32_t>(p);
    return 0;
}
