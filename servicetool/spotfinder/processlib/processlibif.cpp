/*
 * Finds defect pixels in dark frames and keeps the result as one current table of bytes. The
 * constructor ties a parameter list and a defect list to the facade; a search lets the facade fill
 * that defect list, which is then serialised into the current table. A merge reads the camera's
 * table and the current one back into lists, joins them and stores the union. Conversion works
 * only on the bytes it is given, so it needs no search first.
 */
#include "processlibif.h"

#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"
#include "core/prozessprmliste2.h"
#include "vexkamerainbetriebnahmeinterface1.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

constexpr int kDefektKapazitaet = 10000;

// Never returns null: fewer than two bytes give a cleared list, and an odd last byte is dropped,
// so 3 bytes are read as one word.
std::unique_ptr<CBlemishPixel2> LeseTabelle(const std::vector<uint8_t>& tabelle)
{
    auto liste = std::make_unique<CBlemishPixel2>(kDefektKapazitaet);
    liste->Clear();
    if (tabelle.size() >= 2) {
        // Copied into words: the bytes need not be aligned.
        std::vector<uint16_t> woerter(tabelle.size() / 2);
        std::copy_n(tabelle.data(), woerter.size() * 2, reinterpret_cast<uint8_t*>(woerter.data()));
        liste->LeseBinaer(int32_t(woerter.size()), woerter.data());
    }
    return liste;
}

// Takes two passes: without a buffer SchreibeBinaer answers the needed word count as a negative
// number, so -40 means 40 words or 80 bytes. The second pass must write exactly that many,
// otherwise the result is an empty table.
std::vector<uint8_t> SchreibeTabelle(CBlemishPixel2& liste)
{
    const int benoetigt = -liste.SchreibeBinaer(0, nullptr);
    if (benoetigt <= 0)
        return {};
    std::vector<uint8_t> tabelle(size_t(benoetigt) * 2, 0);
    std::vector<uint16_t> woerter(size_t(benoetigt), 0);
    if (liste.SchreibeBinaer(benoetigt, woerter.data()) != benoetigt)
        return {};
    std::copy_n(reinterpret_cast<const uint8_t*>(woerter.data()), tabelle.size(), tabelle.data());
    return tabelle;
}

} // namespace

// The facade holds raw pointers to parameter and defekte, so both objects must stay in place while
// it is used; a search clears defekte and does not replace it.
struct ProcessLibIf::Private
{
    std::unique_ptr<VexKameraInbetriebnahmeInterface1> facade;
    std::unique_ptr<ProzessPrmListe2> parameter;
    std::unique_ptr<CBlemishPixel2> defekte;
    std::vector<uint8_t> tabelle;
};

ProcessLibIf::ProcessLibIf(const std::string& parameterText) : d(std::make_unique<Private>())
{
    try {
        d->facade = std::make_unique<VexKameraInbetriebnahmeInterface1>();
        d->parameter.reset(ProzessPrmListe2::Erzeuge());
        d->defekte = std::make_unique<CBlemishPixel2>(kDefektKapazitaet);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Error creating ProcessLibIf!");
    }
    if (!d->parameter)
        throw std::runtime_error("Error creating ProcessLibIf!");
    d->parameter->Clear();
    if (d->parameter->LeseText(int32_t(parameterText.size()), parameterText.c_str()) == -1)
        throw std::runtime_error("Couldnt read TextBuffer!");
    d->facade->SetzePrmListe(d->parameter.get());
    d->defekte->Clear();
    d->facade->SetzeBlemishListe(d->defekte.get());
}

// Defined here because unique_ptr can delete Private only where its type is complete.
ProcessLibIf::~ProcessLibIf() = default;

bool ProcessLibIf::searchSpotFinder(std::vector<Frame>& frames)
{
    // Cleared before the checks, so a search that fails leaves an empty table, not the previous
    // one.
    d->tabelle.clear();
    if (frames.empty() || frames.front().width <= 0 || frames.front().height <= 0
        || frames.front().pixels.size() < size_t(frames.front().width) * size_t(frames.front().height))
        return false;
    d->facade->LadeArtSatz(0, 0);
    // Sized up front: zeiger holds addresses into koepfe, which a growing vector would invalidate.
    std::vector<I2Matrix> koepfe(frames.size());
    std::vector<I2Matrix*> zeiger(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame& f = frames[i];
        // A frame whose pixels do not cover its size is passed on as empty: the search skips it.
        const bool ganz = f.width > 0 && f.height > 0 && f.pixels.size() >= size_t(f.width) * size_t(f.height);
        koepfe[i].rows = ganz ? f.height : 0;
        koepfe[i].columns = ganz ? f.width : 0;
        koepfe[i].pixels = ganz ? f.pixels.data() : nullptr;
        zeiger[i] = &koepfe[i];
    }
    d->defekte->Clear();
    if (d->facade->DunkelBlemishSuche(int(zeiger.size()), zeiger.data()) != 0)
        return false;
    d->tabelle = SchreibeTabelle(*d->defekte);
    return true;
}

bool ProcessLibIf::addBlemishes(const std::vector<uint8_t>& cameraTable)
{
    std::unique_ptr<CBlemishPixel2> kamera = LeseTabelle(cameraTable);
    std::unique_ptr<CBlemishPixel2> aktuell = LeseTabelle(d->tabelle);
    auto vereinigt = std::make_unique<CBlemishPixel2>(kDefektKapazitaet);
    vereinigt->Clear();
    // The union starts with the camera's image size, so a current table of 128 rows cannot join a
    // camera table of 129.
    vereinigt->Zeilenanzahl = kamera->Zeilenanzahl;
    vereinigt->Spaltenanzahl = kamera->Spaltenanzahl;
    if (vereinigt->VereinigeUeberMarkierung(kamera.get()) < 0 || vereinigt->VereinigeUeberMarkierung(aktuell.get()) < 0)
        return false;
    d->tabelle = SchreibeTabelle(*vereinigt);
    return true;
}

std::vector<ProcessLibIf::Blemish> ProcessLibIf::convertBlemishes(const std::vector<uint8_t>& table) const
{
    std::unique_ptr<CBlemishPixel2> liste = LeseTabelle(table);
    std::vector<Blemish> alle;
    std::vector<std::pair<int, int>> art;
    // Closes one kind: drops the entries equal to auslassen, sorts the rest by first and then
    // second number, appends them under typ and empties art for the next kind. {5, 9}, {0, 0}, {3,
    // 12} come out as {3, 12}, {5, 9}.
    const auto fertig = [&](EBlemishType typ, std::pair<int, int> auslassen) {
        art.erase(std::remove(art.begin(), art.end(), auslassen), art.end());
        std::stable_sort(art.begin(), art.end());
        for (const auto& paar : art)
            alle.push_back({typ, paar});
        art.clear();
    };
    const std::pair<int, int> ursprung{0, 0};
    // The clamp keeps the loop within what Gueltig reports for the array; a negative count gives
    // no pass.
    for (int i = 0; i < std::clamp(liste->pointCount, 0, liste->points.Gueltig()); ++i)
        art.push_back({liste->points[i].column, liste->points[i].row});
    fertig(BlemishPoint, ursprung);
    // Run entries keep their first table word in row, the second in column.
    for (int i = 0; i < std::clamp(liste->rowCount, 0, liste->rowDefects.Gueltig()); ++i)
        art.push_back({liste->rowDefects[i].column, liste->rowDefects[i].row});
    fertig(BlemishRow, ursprung);
    // A column defect stored as 17, 4, 20 gives {17, 4}: the column and its first row.
    for (int i = 0; i < std::clamp(liste->columnCount, 0, liste->columnDefects.Gueltig()); ++i)
        art.push_back({liste->columnDefects[i].row, liste->columnDefects[i].column});
    fertig(BlemishColumn, ursprung);
    for (int i = 0; i < std::clamp(liste->doubleColumnCount, 0, liste->doubleColumns.Gueltig()); ++i)
        art.push_back({liste->doubleColumns[i].row, liste->doubleColumns[i].column});
    fertig(BlemishDoubleColumn, ursprung);
    for (int i = 0; i < std::clamp(liste->clusterCount, 0, liste->clusters.Gueltig()); ++i)
        art.push_back({liste->clusters[i].firstRow, liste->clusters[i].firstColumn});
    // Clusters are reported as {row, column}. One at {0, 0} is kept; only {-1, -1} is dropped.
    fertig(BlemishCluster, {-1, -1});
    return alle;
}

std::pair<const uint8_t*, size_t> ProcessLibIf::getBlemishData() const
{
    return {d->tabelle.data(), d->tabelle.size()};
}

std::string ProcessLibIf::version() const
{
    int v = 0;
    int u = 0;
    int r = 0;
    d->facade->HoleVersion(&v, &u, &r);
    return std::to_string(v) + std::to_string(u) + std::to_string(r);
}
