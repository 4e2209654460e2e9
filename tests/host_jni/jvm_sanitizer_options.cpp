// The Java VM handles its own SIGSEGV (null checks, safepoints), and it and the JDK's zip reader
// (the class jars) keep allocations for the life of the process or until a collection that never
// comes. Under AddressSanitizer the signal is left to the VM and those allocations are not
// reported as leaks.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libjvm.so\nleak:libzip.so\nleak:libz.so\n";
}
#endif
