#pragma once

#include "engine/core/Event.h"

namespace Engine
{
// The browser page the program runs in: whether it is hidden, and the folder the page keeps in the
// browser's storage (IndexedDB) across loads. The page mounts that folder and reads it back before
// the program starts; the program writes it back with SyncPersistentFolder.
class WebPage
{
public:
    // Starts following the page's visibility; once.
    static void Install();

    // Raised with true when the page is hidden (another tab, the phone locked, the tab closing) and
    // false when it shows again. Raised inside the browser's event, not in a frame: a hidden page
    // gets no animation frames, and may never get another.
    static EventSink<bool> OnHiddenChanged() { return s_OnHiddenChanged; }
    static bool IsHidden() { return s_Hidden; }

    // Copies the persistent folder to the browser's storage. The copy is taken at the call; one
    // asked for while another is being written follows it, so the last state always lands.
    static void SyncPersistentFolder();
    // Where the page mounted the persistent folder.
    static constexpr const char* k_PersistentFolder = "/data";
    // Copies finished and failed since the page loaded (a failure is also logged).
    static int SyncsDone();
    static int SyncsFailed();

    // Whether the page is cross-origin isolated, which shared memory (threads) needs.
    static bool IsCrossOriginIsolated();

    // Calls i_Frame at each of the page's animation frames from now on, until StopFrames.
    static void RunFrames(void (*i_Frame)());
    static void StopFrames();

    // Counts one more i_Name in the page's Module.ksCounts, for whoever watches the page (its
    // tests): the program says what happened without printing.
    static void Count(const char* i_Name);

    // Tells the page a frame was drawn and how long the program's part of it took, for the page's
    // own measurements (time to the first frame, frame times).
    static void ReportFrame(double i_WorkMilliseconds);

private:
    static void OnVisibilityChanged(bool i_Hidden);

    static inline Event<bool> s_OnHiddenChanged;
    static inline bool s_Hidden = false;
    static inline bool s_Installed = false;
};
} // namespace Engine
