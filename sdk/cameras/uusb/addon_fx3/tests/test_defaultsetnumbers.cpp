// Every pipeline number a camera can put into a frame (its image modes' colour arrangements) has
// its own block-5000 set in the camera's default processing set, as the sets' manifest lists them;
// the numbers of multi-shot modes also get the scan pipeline.
#include "cameraclasssynthcam.h"
#include "defaultsetmanifest.h"
#include "t27modetables.h"
#include "usb30fx3defaultsets.h"
#include "usb30fx3modeltable.h"
#include "usbabsdefaultsets.h"
#include "usbabsmodeltable.h"
#include "uusbcameratables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

struct Nummern
{
    std::set<int> alle;
    std::set<int> scan;  // index 0 of multi-shot modes
};

void Fuege(Nummern* n, const int32_t (&werte)[4], bool mehrfach)
{
    n->alle.insert(werte, werte + 4);
    if (mehrfach)
        n->scan.insert(werte[0]);
}

// Every row of the processing-selector table that a camera of these colour channels can reach.
void Selektoren(Nummern* n, int32_t kanaele)
{
    for (int32_t aufnahme : {1, 2, 3})
        for (auto [bits, expand] : {std::pair{8, 0}, {12, 0}, {12, 2}}) {
            int32_t werte[4];
            uusbProcessingSelectors(kanaele, aufnahme, bits, expand, werte);
            Fuege(n, werte, false);
        }
}

std::string Fx3Set(const char* text)
{
    const char* sets[] = {kUsb30Fx3DefaultSet01, kUsb30Fx3DefaultSet02, kUsb30Fx3DefaultSet03, kUsb30Fx3DefaultSet04,
                          kUsb30Fx3DefaultSet05, kUsb30Fx3DefaultSet06, kUsb30Fx3DefaultSet07, kUsb30Fx3DefaultSet08,
                          kUsb30Fx3DefaultSet09, kUsb30Fx3DefaultSet10, kUsb30Fx3DefaultSet11, kUsb30Fx3DefaultSet12,
                          kUsb30Fx3DefaultSet13, kUsb30Fx3DefaultSet14};
    for (int i = 0; i < 14; ++i)
        if (sets[i] == text)
            return std::string("sdk/cameras/uusb/addon_fx3/defaultsets/set") + (i < 9 ? "0" : "") +
                   std::to_string(i + 1) + ".txt";
    return {};
}

std::string UsbAbsSet(const char* text)
{
    const std::pair<const char*, const char*> sets[] = {{kUsbAbsDefaultSetBrisklane5, "brisklane5"},
                                                        {kUsbAbsDefaultSetBrisklane3, "brisklane3"},
                                                        {kUsbAbsDefaultSetJ4wUsb, "j4wusb"}};
    for (const auto& [set, name] : sets)
        if (set == text)
            return std::string("sdk/cameras/lumidorusbabs/common/defaultsets/") + name + ".txt";
    return {};
}

// Per set file: the numbers of every model that uses it.
std::map<std::string, Nummern> KameraNummern()
{
    std::map<std::string, Nummern> nummern;
    for (const Usb30Fx3ModelRecord& m : kUsb30Fx3ModelTable) {
        Nummern& n = nummern[Fx3Set(m.defaultParameterSet)];
        // The camera's own modes take the selector table (the model's colour kind is the camera's).
        Selektoren(&n, 1);
        Selektoren(&n, 4);
        for (int i = 0; i < m.derivedModeCount; ++i) {
            const Usb30Fx3DerivedMode& d = m.derivedModes[i];
            if (d.colourArrangement[0] >= 0 && d.colourArrangement[1] >= 0 && d.colourArrangement[2] >= 0 &&
                d.colourArrangement[3] >= 0)
                Fuege(&n, d.colourArrangement, d.shotsX > 1 || d.shotsY > 1);
        }
    }
    for (const UsbAbsModelRecord& m : kUsbAbsModels)
        for (int i = 0; i < m.modeCount; ++i)
            Fuege(&nummern[UsbAbsSet(m.defaultParameterSet)], m.modes[i].colourArrangement, false);
    for (const T27ModeEntry& row : kT27ModeTable)
        Fuege(&nummern["sdk/cameras/lumidorfirewire/t27base/t27/t27defaults.txt"], row.colourArrangement,
              row.scanImages > 1);
    for (const T27ModeEntry& row : kR27ModeTable)
        Fuege(&nummern["sdk/cameras/lumidorfirewire/t27base/r27/r27defaults.txt"], row.colourArrangement,
              row.scanImages > 1);
    Selektoren(&nummern["sdk/cameras/uusb/defaultsets/colour.txt"], 4);
    Selektoren(&nummern["sdk/cameras/uusb/defaultsets/monochrome.txt"], 1);

    CameraClassSynthCam synth(1);
    ImageModeList modes;
    int32_t schattierung = 0;
    EXPECT_EQ(synth.readImageModes(modes, schattierung), 0);
    for (const SImageModeParameter& mode : modes)
        Fuege(&nummern["sdk/cameras/synthcam/defaultsets/synthcam.txt"], mode.colourArrangement, mode.isScanMode());
    return nummern;
}

TEST(DefaultSetNumbers, EveryNumberACameraCanDeliverIsInItsSetsManifest)
{
    std::vector<DefaultSetEintrag> manifest;
    std::string fehler;
    ASSERT_TRUE(defaultsetmanifest::Lese(DEFAULTSET_MANIFEST, &manifest, &fehler)) << fehler;
    std::map<std::string, const DefaultSetEintrag*> nachPfad;
    for (const DefaultSetEintrag& e : manifest)
        nachPfad[e.pfad] = &e;

    const std::map<std::string, Nummern> kameras = KameraNummern();
    EXPECT_EQ(kameras.count(""), 0u) << "a model's set is not one of the shipped files";
    EXPECT_EQ(kameras.size(), 22u);
    for (const auto& [pfad, nummern] : kameras) {
        SCOPED_TRACE(pfad);
        ASSERT_EQ(nachPfad.count(pfad), 1u);
        const DefaultSetEintrag& e = *nachPfad[pfad];
        const std::set<int> gelistet(e.nummern.begin(), e.nummern.end());
        for (int n : nummern.alle)
            EXPECT_EQ(gelistet.count(n), 1u) << "pipeline number " << n;
        for (int n : nummern.scan)
            EXPECT_TRUE(e.IstScan(n)) << "multi-shot pipeline number " << n;
    }
}

} // namespace
