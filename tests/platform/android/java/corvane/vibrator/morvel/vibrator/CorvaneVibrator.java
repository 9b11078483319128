package corvane.vibrator.morvel.vibrator;

// Test stand-in for the vibration plugin: same class name and methods, and it writes down every call.
public class CorvaneVibrator {
    private static CorvaneVibrator instance;
    private static final StringBuilder journal = new StringBuilder();
    public static boolean failGetInstance;
    public static boolean failSetContext;
    public static boolean failVibrate;

    public static CorvaneVibrator getInstance() {
        record("getInstance");
        if (failGetInstance) throw new IllegalStateException("getInstance refused");
        if (instance == null) instance = new CorvaneVibrator();
        return instance;
    }

    public void SetContext(Object context) {
        record("SetContext(" + context + ")");
        if (failSetContext) throw new IllegalStateException("SetContext refused");
    }

    public void Vibrate(int time, int amplitude) {
        record("Vibrate(" + time + "," + amplitude + ")");
        if (failVibrate) throw new IllegalStateException("Vibrate refused");
    }

    // The calls since the last take, separated by ';'.
    public static String takeJournal() {
        String calls = journal.toString();
        journal.setLength(0);
        return calls;
    }

    public static void reset() {
        instance = null;
        failGetInstance = false;
        failSetContext = false;
        failVibrate = false;
        journal.setLength(0);
    }

    private static void record(String call) {
        if (journal.length() > 0) journal.append(';');
        journal.append(call);
    }
}
