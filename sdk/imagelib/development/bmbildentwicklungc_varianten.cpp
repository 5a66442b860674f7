// The C variants' step choices and description texts.
#include "bmbildentwicklungc002.h"
#include "bmbildentwicklungc003.h"
#include "bmbildentwicklungc004.h"
#include "bmbildentwicklungc005.h"
#include "bmbildentwicklungc006.h"
#include "bmbildentwicklungc007.h"
#include "bmbildentwicklungc008.h"
#include "bmbildentwicklungc009.h"

namespace
{

using G = CAblauf::Gruen;
using F = CAblauf::Folge;

// These texts are parallel to the enum choices in the tables below, so a changed filter choice
// needs its matching text changed by hand.
const char kGruen000[] = "SchachbrettFilter000 = G+dG (=GG )";
const char kGruen003[] = "SchachbrettFilter003 = G+dG (=GG )";
const char kGruen00[] = "SchachbrettFilter00 = G (einfache Mittelung)";
const char kFarbe002[] = "SchachbrettFilter002 = F - GG ";
const char kFarbe004[] = "SchachbrettFilter004 = F - GG ";
const char kFarbe02[] = "SchachbrettFilter02 + SchachbrettFilter00 = F - GG ";
const char kMittelwert[] = "SchachbrettFilter00 = G - GG (normaler Mittelwert) ";
const char kBetrag[] = "SchachbrettFilter00 (Betrag dG) = G_GM ";
const char kFarbe1[] = "Farbdifferenz  + Gruen (- G_GM)";

}  // namespace

// The table is a function-local static, built on the first call, so the returned reference stays
// good afterwards. Its order is green filter, follow-up step, a flag, then four texts.
const CAblauf& BMBildEntwicklungC002::Ablauf() const
{
    static const CAblauf a = {G::Filter000, F::Filter002Gruen00, false, kGruen000, kFarbe002, kMittelwert, kFarbe1};
    return a;
}

// Differs from C002 only in the green filter and the text naming it.
const CAblauf& BMBildEntwicklungC003::Ablauf() const
{
    static const CAblauf a = {G::Filter003, F::Filter002Gruen00, false, kGruen003, kFarbe002, kMittelwert, kFarbe1};
    return a;
}

const CAblauf& BMBildEntwicklungC004::Ablauf() const
{
    static const CAblauf a = {G::Filter003, F::Filter004Gruen00, false, kGruen003, kFarbe004, kBetrag, kFarbe1};
    return a;
}

const CAblauf& BMBildEntwicklungC005::Ablauf() const
{
    static const CAblauf a = {G::Filter003, F::FarbeMitteln, false, kGruen003, kFarbe02, kBetrag, kFarbe1};
    return a;
}

const CAblauf& BMBildEntwicklungC006::Ablauf() const
{
    // C005 with the plain mean Filter00 for green instead of Filter003.
    static const CAblauf a = {G::Filter00, F::FarbeMitteln, false, kGruen00, kFarbe02, kBetrag, kFarbe1};
    return a;
}

const CAblauf& BMBildEntwicklungC007::Ablauf() const
{
    // Same filters as C006. The flag is set in this table alone, and the last text adds the
    // matching condition on a noise threshold.
    static const CAblauf a = {G::Filter00, F::FarbeMitteln, true, kGruen00, kFarbe02, kBetrag,
                              "Farbdifferenz  + Gruen (- G_GM, wenn groesser als Rausch-swl"};
    return a;
}

const CAblauf& BMBildEntwicklungC008::Ablauf() const
{
    // The third text is null here, so code reading this table has to cope with a missing entry.
    static const CAblauf a = {G::Filter003, F::Differenzen1, false, kGruen003, kFarbe004, nullptr, kFarbe1};
    return a;
}

const CAblauf& BMBildEntwicklungC009::Ablauf() const
{
    // The qualified name calls the C008 method directly; an unqualified call would dispatch back
    // here and recurse without end.
    return BMBildEntwicklungC008::Ablauf();
}
