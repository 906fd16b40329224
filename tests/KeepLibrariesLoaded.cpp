// In the sanitizer build, libraries that the GL and sound stacks open at run time (Mesa's
// drivers, ALSA's plug-ins) stay loaded until the process ends: a library unloaded before the
// leak check leaves its allocations with no module name, and then neither our suppressions
// (tests/lsan.supp) nor a reader can tell a driver's leak from ours.
#ifdef COATWORK_SANITIZE

extern "C" int dlclose(void*) { return 0; }

#endif
