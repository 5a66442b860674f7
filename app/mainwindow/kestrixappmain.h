#pragma once

// The program's main routine; main() only forwards to it, so the tests run the same code.
int kestrixAppMain(int argc, char* argv[]);
