package jnitest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/** Loads a class from its own class path, apart from the classes the VM started with. */
public final class IsolatedLoader {
    private IsolatedLoader() {}

    public static Class<?> load(String classPath, String className) throws Exception {
        URLClassLoader loader = new URLClassLoader(new URL[] {new File(classPath).toURI().toURL()}, null);
        return Class.forName(className, true, loader);
    }
}
