#pragma once
// The frame schedule: the order in which the world calls its modules within each slot of the frame (input,
// physics step, tweens, animation, navigation, render, frame end...), whatever order code first asked for
// them in, so a test that builds a few modules runs them as the game does. The world destroys them in the
// reverse order: the game's modules first, the stores and then their writer last. Each module type names its
// place once:
//   static constexpr ModuleOrder kOrder = ModuleOrder::Physics;
// Where the order within a slot matters, the reason is beside the entry.
namespace ef {

enum class ModuleOrder {
    DurableWriter,  // first, so that it goes last, after every module that hands it bytes; frame end: where
                    // the platform has no threads, makes the writes the frames before handed over
    Prefs,         // frame end: saved progress is handed on before the SDKs and sound do their frame-end work
    Settings,      // frame end: the player's settings, after the progress
    OutsideSdks,   // frame end: flushes what the frame's events queued
    Audio,         // frame end: voices that ended are released; pauses with the application
    Haptics,       // the device's haptics (no frame work); goes after the game's feedback that vibrates them
    Physics,       // physics step; frame end: bodies of destroyed entities leave the simulation
    Navigation,    // navigation slot: agents move after the step that moved their bodies
    Animation,     // animation slot: animators and clip events before the particles they may trigger
    Particles,     // animation slot: emitters update after the animators moved their entities
    Tweens,        // tween slot, and the paused-frame slot
    Render,        // frame end: the rendering model drops what was destroyed
    Canvas,        // the interface's canvases (no frame work)
    Fonts,         // the fonts of the interface's text (no frame work)
    ImmediateGui,  // render slot: the immediate-mode pass, before the focus ring is placed
    Focus,         // input: keys move the focus and go back before the pointer picks its target
    Pointer,       // input: routes the pointer to buttons and the stick
    Game,          // the game's own modules, after the engine's, in the order they were created
};

}  // namespace ef
