#pragma once

// Registers the plug-in's pictures, which live in a static library.
void initChannelBlendResources();
