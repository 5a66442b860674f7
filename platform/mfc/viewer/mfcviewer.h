#pragma once

// A Qt window that mirrors the stand-in's visible top-level windows of this process, so that a
// person sees them (under Xvfb, too): it repaints when a window asks to be redrawn and hands
// mouse, wheel and keys to the stand-in's windows as the user API would.
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

// Runs the viewer until its window closes; returns the application's exit code. A tick, when
// given, runs in the viewer's thread about every 50 ms (programs poll their own requests there).
int mfcShowViewer(int argc, char** argv, std::function<void()> tick = {});

// The mirror itself, for programs that have their own Qt application.
QWidget* mfcCreateMirrorWidget(QWidget* parent = nullptr);
