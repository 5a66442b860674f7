/*
 * Finds the table entry nearest to a colour, gives the name and value stored at a table position,
 * and estimates a colour's hue. NearestColorIndex scans the whole table and returns a position,
 * which is what ColorName and ColorValue take; both check it against the table's bounds before
 * reading. ColorHue stands apart: it does not use the table and expects the opposite byte order
 * from the packed values of the other functions. The table is constant and no function keeps
 * state, so calls may come in any order.
 */
#include "colornames.h"

#include <algorithm>
#include <cmath>

namespace {

// One row of the table. A row's position is the index handed to callers, so inserting or moving
// rows changes what a stored index means and which of two equal colours wins. The array has
// kColorNameCount places: more rows would not compile, and fewer would leave the last places with
// null names.
struct NamedColor
{
    const char* english;
    // Latin-1 bytes are written as \x escapes. Such an escape swallows every hex digit after it,
    // so a name with a letter from a to f right behind the escape has to be split into two
    // literals.
    const char* german;
    // Channels run from 0 to 255 and are int because std::max in the search needs both arguments
    // of one type, and because the differences there can be negative.
    int red;
    int green;
    int blue;
};

// The table keeps its historic spellings and the trailing blanks of two names.
const NamedColor kNames[kColorNameCount] = {
    {"aliceblue", "eisfarben", 240, 248, 255},
    {"antiquewhite", "Antikwei\xDF", 250, 235, 215},
    {"aqua", "Wasser", 0, 255, 255},
    {"aquamarine", "Aquamarinblau", 127, 255, 212},
    {"azure", "Himmelblau", 240, 255, 255},
    {"beige", "Beige", 245, 245, 220},
    {"bisque", "Biskuit", 255, 228, 196},
    {"black", "Schwarz", 0, 0, 0},
    {"blanchedalmond", "Mandelwei\xDF", 255, 235, 205},
    {"blue", "Blau", 0, 0, 255},
    {"blueviolet", "Blauviolett", 138, 43, 226},
    {"brown", "Braun", 165, 42, 42},
    {"burlywood", "Gelbbraun", 222, 184, 135},
    {"cadetblue", "Kadettenblau", 95, 158, 160},
    {"chartreuse", "Hellgr\xFCn", 127, 255, 0},
    {"chocolate", "Schokolade", 210, 105, 30},
    {"coral", "Koralle", 255, 127, 80},
    {"cornflowerblue", "Kornblumenblau", 100, 149, 237},
    {"cornsilk", "Mais", 255, 248, 220},
    {"crimson", "Karmesinrot", 220, 20, 60},
    {"cyan", "T\xFCrkis", 0, 255, 255},
    {"darkblue", "Dunkelblau", 0, 0, 139},
    {"darkcyan", "Dunkelt\xFCrkis", 0, 139, 139},
    {"darkgoldenrod", "dunkle Goldrutenfarbe", 184, 134, 11},
    {"darkgreen", "Dunkelgr\xFCn", 0, 100, 0},
    {"darkgrey", "Dunkelgrau", 169, 169, 169},
    {"darkkhaki", "Dunkelkhaki", 189, 183, 107},
    {"darkmagenta", "Dunkelmagenta", 139, 0, 139},
    {"darkolivegreen", "dunkles Olivgr\xFCn", 85, 107, 47},
    {"darkorange", "dunkles Orange", 255, 140, 0},
    {"darkorchid", "dubkle Orchidee", 153, 50, 204},
    {"darkred", "Dunkelrot", 139, 0, 0},
    {"darksalmon", "dunkle Lachsfarbe", 233, 150, 122},
    {"darkseagreen", "dunkles Seegr\xFCn", 143, 188, 143},
    {"darkslateblue", "dunkles Schieferblau", 72, 61, 139},
    {"darkslategrey", "dunkles Schiefergrau", 47, 79, 79},
    {"darkturquoise", "Dunkelt\xFCrkis", 0, 206, 209},
    {"darkviolet", "Dunkelvilolett", 148, 0, 211},
    {"deeppink", "Tiefrosa", 255, 20, 147},
    {"deepskyblue", "tiefes Himmelblau", 0, 191, 255},
    {"dimgrey", "Dunkelgrau", 105, 105, 105},
    {"dodgerblue", "Persenningblau", 30, 144, 255},
    {"firebrick", "Backstein", 178, 34, 34},
    {"floralwhite", "Bl\xFCtenwei\xDF", 255, 250, 240},
    {"forestgreen", "Waldgr\xFCn", 34, 139, 34},
    {"fuchsia", "Fuchsie", 255, 0, 255},
    {"gainsboro", "Gainsboro", 220, 220, 220},
    {"ghostwhite", "Geisterwei\xDF", 248, 248, 255},
    {"gold", "Gold", 255, 215, 0},
    {"goldenrod", "Goldrute", 218, 165, 32},
    {"gray ", "Grau", 128, 128, 128},
    {"green", "Gr\xFCn", 0, 128, 0},
    {"greenyellow", "Gr\xFCngelb", 173, 255, 47},
    {"grey", "Grau", 128, 128, 128},
    {"honeydew", "Honigmelone", 240, 255, 240},
    {"hotpink", "leuchtendes Rosa", 255, 105, 180},
    {"indianred", "Indischrot", 205, 92, 92},
    {"indigo", "Indigo", 75, 0, 130},
    {"ivory", "Elfenbein", 255, 255, 240},
    {"khaki", "staubfarben", 240, 230, 140},
    {"lavender", "Lavendel", 230, 230, 250},
    {"lavenderblush", "- Lavendelrosa", 255, 240, 245},
    {"lawngreen", "Rasengr\xFCn", 124, 252, 0},
    {"lemonchiffon", "Chiffongelb", 255, 250, 205},
    {"lightblue", "Hellblau", 173, 216, 230},
    {"lightcoral", "helles Korallenrot", 240, 128, 128},
    {"lightcyan", "helles Cyan", 224, 255, 255},
    {"lightgoldenrodyellow", "helles Goldrutengelb", 250, 250, 210},
    {"lightgray", "Hellgrau", 211, 211, 211},
    {"lightgreen", "Hellgr\xFCn", 144, 238, 144},
    {"lightgrey", "Hellgrau", 211, 211, 211},
    {"lightpink", "Hellrosa", 255, 182, 193},
    {"lightsalmon", "helle Lachsfarbe", 255, 160, 122},
    {"lightseagreen", "helles Seegr\xFCn", 32, 178, 170},
    {"lightskyblue", "helles Himmelblau", 135, 206, 250},
    {"lightslategrey", "helles Schiefergrau", 119, 136, 153},
    {"lightsteelblue", "helles Stahlblau", 176, 196, 222},
    {"lightyellow", "Hellgelb", 255, 255, 224},
    {"lime", "Limone", 0, 255, 0},
    {"limegreen", "Limonengr\xFCn", 50, 205, 50},
    {"linen", "Leinen", 250, 240, 230},
    {"magenta", "Magenta", 255, 0, 255},
    {"black", "Schwarz", 0, 0, 0},
    {"red maroon", "rot Kastanie", 128, 0, 0},
    {"maroon", "Kastanie", 80, 0, 0},
    {"dark maroon", "dunkel Kastanie", 30, 0, 0},
    {"mediumaquamarine", "mittleres Aquamarin", 102, 205, 170},
    {"mediumblue", "mittleres Blau", 0, 0, 205},
    {"mediumorchid", "mittlere Orchedee", 186, 85, 211},
    {"mediumpurple", "mittleres Violett", 147, 112, 219},
    {"mediumseagreen", "mittleres Seegr\xFCn", 60, 179, 113},
    {"mediumslateblue", "mittleres Schieferblau", 123, 104, 238},
    {"mediumspringgreen", "mittleres Fr\xFChlingsgr\xFCn", 0, 250, 154},
    {"mediumturquoise", "mittlere T\xFCrkis", 72, 209, 204},
    {"mediumvioletred", "mittleres Violettrot", 199, 21, 133},
    {"midnightblue", "Mitternachtsblau", 25, 25, 112},
    {"mintcream", "cremige Minze", 245, 255, 250},
    {"mistyrose", "Altrosa", 255, 228, 225},
    {"moccasin", "Mokassin", 255, 228, 181},
    {"navajowhite", "Navajowei\xDF", 255, 222, 173},
    {"navy", "Marinenblau", 0, 0, 128},
    {"oldlace", "alte Spitze", 253, 245, 230},
    {"olive", "Olivgr\xFCn", 128, 128, 0},
    {"olivedrab ", "Olivgraubraun", 107, 142, 35},
    {"orange", "Orange", 255, 165, 0},
    {"orangered", "Orangerot", 255, 69, 0},
    {"orchid", "Orchidee", 218, 112, 214},
    {"palegoldenrod", "blasse Goldrutenfarbe", 238, 232, 170},
    {"palegreen", "Blassgr\xFCn", 152, 251, 152},
    {"paleturquoise", "Blasst\xFCrkis", 175, 238, 238},
    {"palevioletred", "blasses Violettrot", 219, 112, 147},
    {"papayawhip", "Papayacreme", 255, 239, 213},
    {"peachpuff", "Pfirsich", 255, 218, 185},
    {"peru", "Peru", 205, 133, 63},
    {"pink", "Rosa", 255, 192, 203},
    {"plum", "Pflaume", 221, 160, 221},
    {"powderblue", "Taubenblau", 176, 224, 230},
    {"purple", "Violett", 128, 0, 128},
    {"red", "Rot", 255, 0, 0},
    {"rosybrown", "rosiges Braun", 188, 143, 143},
    {"royalblue", "K\xF6nigsbalu", 65, 105, 225},
    {"saddlebrown", "Sattelbraun", 139, 69, 19},
    {"lightbrown", "leichtes braun", 100, 90, 33},
    {"salmon", "lachsfarben", 250, 128, 114},
    {"sandybrown", "Sandbraun", 244, 164, 96},
    {"seagreen", "Seegr\xFCn", 46, 139, 87},
    {"seashell", "Muschel", 255, 245, 238},
    {"sienna", "Siennaerde", 160, 82, 45},
    {"silver", "SIlber", 192, 192, 192},
    {"skyblue", "Himmelblau", 135, 206, 235},
    {"slateblue", "Schieferblau", 106, 90, 205},
    {"slategrey", "Schiefergrau", 112, 128, 144},
    {"snow", "Schneewei\xDF", 255, 250, 250},
    {"springgreen", "Fr\xFChlingsgr\xFCn", 0, 255, 127},
    {"steelblue", "Stahlblau", 70, 130, 180},
    {"tan", "hautfarben", 210, 180, 140},
    {"teal", "Krickentengr\xFCn", 0, 128, 128},
    {"thistle", "Distel", 216, 191, 216},
    {"tomato", "Tomate", 255, 99, 71},
    {"turquoise", "T\xFCrkis", 64, 224, 208},
    {"violet", "Veilchen", 238, 130, 238},
    {"wheat", "Weizen", 245, 222, 179},
    {"white", "Wei\xDF", 255, 255, 255},
    {"whitesmoke", "rauchfarben", 245, 245, 245},
    {"yellow", "Gelb", 255, 255, 0},
    {"yellowgreen", "Gelbgr\xFCn", 154, 205, 50},
    {"unknow", "unbekannt", 0, 0, 0},};

constexpr double kPi = 3.14159265358979323846;

} // namespace

// Linear search by straight-line distance in red, green and blue. For 0x800000 darkred is about
// 17.9 away and is later replaced by "red maroon" at about 14.1, which nothing in the table beats.
int NearestColorIndex(uint32_t rgb)
{
    // Red sits in the high byte here, so a COLORREF has to have red and blue exchanged before it
    // is passed in. Bits above the low 24 are ignored.
    const int red = int((rgb >> 16) & 0xFF);
    const int green = int((rgb >> 8) & 0xFF);
    const int blue = int(rgb & 0xFF);
    // The limit and the index start together: an entry must come closer than 255 to replace index
    // 0, so a result of 0 can mean either the first name or no match.
    double best = 255;
    int index = 0;
    for (int i = 0; i < kColorNameCount; ++i) {
        // Only the table's side is raised to 10, not the colour asked for. Black therefore counts
        // as (10, 10, 10), and pure black is still about 17.3 away from it, so a distance of zero
        // is not to be expected even for an exact table colour.
        const double dr = double(red - std::max(kNames[i].red, 10));
        const double dg = double(green - std::max(kNames[i].green, 10));
        const double db = double(blue - std::max(kNames[i].blue, 10));
        const double distance = std::sqrt(dr * dr + dg * dg + db * db);
        // The strict comparison keeps the earlier of two equal entries. 0x00FFFF is 10 away from
        // both aqua at index 2 and cyan at index 20, and gives 2; the last row, equal to black at
        // index 7, can never be returned.
        if (distance < best) {
            best = distance;
            index = i;
        }
    }
    return index;
}

// The result points at a string literal, so it stays valid for the whole run and must not be
// freed.
const char* ColorName(int index, int german)
{
    if (index < 0 || index >= kColorNameCount)
        return nullptr;
    return german ? kNames[index].german : kNames[index].english;
}

// Returns the stored channels without the search's minimum of 10. Going from index to value and
// back need not return the same index: 20 gives 0x00FFFF, which the search maps to 2.
uint32_t ColorValue(int index)
{
    // The 0 given for a bad index is also the value of black, so a caller who must tell them apart
    // has to check the index first.
    if (index < 0 || index >= kColorNameCount)
        return 0;
    const NamedColor& c = kNames[index];
    // Orange, stored as 255, 165, 0, becomes 0xFFA500.
    return (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | uint32_t(c.blue);
}

// The smallest channel picks one of three 120-degree sectors, and the ratio of the other two, each
// less that smallest one, gives the position inside it. The arctangent makes this an estimate:
// orange (255, 165, 0) gives about 43.9, where the usual hexagon formula gives about 38.8.
double ColorHue(uint32_t colorref)
{
    // Red is the low byte, as COLORREF stores it.
    const double r = double(colorref & 0xFF);
    const double g = double((colorref >> 8) & 0xFF);
    const double b = double((colorref >> 16) & 0xFF);
    // Scales the arctangent's range of 0 to pi/2 onto 0 to 120 degrees. Equal channels give
    // atan(1) = pi/4 and so 60, which puts yellow at 60.
    const double k = 240.0 / kPi;
    double hue = -1;
    // The three conditions exclude one another, so at most one assignment runs. The strict part of
    // each also keeps its divisor above zero; loosening it to >= would let greys divide zero by
    // zero.
    if (r > b && b <= g)
        hue = k * std::atan((g - b) / (r - b));
    if (g > r && r <= b)
        hue = 120 + k * std::atan((b - r) / (g - r));
    if (b > g && g <= r)
        hue = 240 + k * std::atan((r - g) / (b - g));
    // Still -1 for greys alone, where all three channels are equal; other colours give 0 up to
    // just under 360.
    return hue;
}
