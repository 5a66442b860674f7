// The plug-in lives in gridsheet_core, linked whole so its Qt entry points stay; this file gives
// the module its link language.
