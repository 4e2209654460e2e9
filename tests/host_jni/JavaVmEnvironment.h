#pragma once

#include <jni.h>

#include <string>

// The one Java VM of the test program, started before the first test and destroyed after the
// last (a process can start only one). It runs with -Xcheck:jni; what it prints, its JNI warnings
// included, is kept for the tests to read. Its class path holds the full host class; the natives
// of the host classes are bound to the exported functions found by their names in this program.
namespace java_vm {

JavaVM* vm();
JNIEnv* env();
// What the VM printed since the last call.
std::string takeOutput();
// The host class without the bridge's methods, loaded from its own class path; a local reference.
jclass loadBareHostClass();

}  // namespace java_vm
