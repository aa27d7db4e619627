import QtQuick 2.15
import QtTest 1.15

TestCase {
    name: "GuardQuickChild"

    function test_warnsAfterChatter() {
        // More messages of each kind than Qt Test prints.
        for (let i = 0; i < 2100; ++i) {
            console.log("debug line " + i)
            console.info("info line " + i)
            console.warn("warning line " + i)
        }
        if (provoker.warns())
            provoker.stopTimerFromAnotherThread()
    }
}
