// A library beside the program under the language plug-in's name that exports
// none of its functions: every call must be skipped.
extern "C" int UnrelatedExport() { return 0; }
