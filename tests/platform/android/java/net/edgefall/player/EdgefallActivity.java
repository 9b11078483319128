package net.edgefall.player;

// Test stand-in for the player's activity class: the static field that holds the running activity.
public class EdgefallActivity {
    public static EdgefallActivity currentActivity;
    public static int launchCount;  // a primitive static field, which the bridge must refuse to read as an object

    public static void start() { currentActivity = new EdgefallActivity(); }
    public static void stop() { currentActivity = null; }

    @Override
    public String toString() { return "current activity"; }
}
