package org.tumblecove.test;

// A host class whose static initializer throws: the jar is there, the class cannot be used.
public class BrokenHost {
    static {
        if (true) {
            throw new IllegalStateException("the host is not ready");
        }
    }

    public static void showKidozInterstitial() {}
}
