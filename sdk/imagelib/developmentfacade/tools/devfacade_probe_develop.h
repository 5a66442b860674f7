#pragma once

// devfacade_probe develop --set <file> --pipeline <n> [--parallel-set <0|2|4>] --raw <PGM>
//   --bits <b> [--phase <p>] --format <rgb24|rgb48|grey8|grey16> --out <PPM/PGM>
int ProbeEntwickle(int argc, char** argv);
