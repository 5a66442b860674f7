#include "defaultsettext.h"
#include "uusbdefaultsets.h"

namespace {

// The plain camera's lists parse as processing texts and are handed out with their exact length.
TEST(UUsbDefaultSetsTest, ListsParse)
{
    expectValidDefaultSet(kUUsbDefaultSetColour, int32_t(sizeof kUUsbDefaultSetColour - 1), "colour");
    expectValidDefaultSet(kUUsbDefaultSetMonochrome, int32_t(sizeof kUUsbDefaultSetMonochrome - 1), "monochrome");
}

} // namespace
