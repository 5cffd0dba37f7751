// A DLL that is no Firebird client: it loads, but exports none of the client's functions. The
// tests also build it for the other bitness, which this program cannot load at all.
extern "C" __declspec(dllexport) int OrvanaSemFirebird() { return 0; }
