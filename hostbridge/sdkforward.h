#pragma once

// The SDK's functions as the bridge exports them: each forwards through a table entry bound by
// name from a separately loaded SDK. Unbound entries answer -502 (init not called) and touch
// nothing, so an unbound Vexcam_Init can never pass for success.

// Fills the table from a module opened with dlopen; names the module lacks keep their entry.
void BindSdkFunctions(void* module);
// Every entry back to its stub (before the SDK module is freed).
void UnbindSdkFunctions();
