/*
 * Connects the program to the browser page through small EM_JS functions. Visibility comes in by a
 * callback that updates s_Hidden and raises the event, while counts and frame times go out to
 * objects on Module. A folder sync is asynchronous: the script side runs one at a time and, if
 * asked again meanwhile, calls back into C++ to start another when the first ends.
 */
#include "engine/platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace Engine
{
namespace
{
// The copy runs in the browser's own time; the page keeps its state in Module.ksStore.
// clang-format off
EM_JS(void, KsSyncPersistentFolder, (), {
    var store = Module.ksStore || (Module.ksStore = { busy: false, again: false, done: 0, failed: 0 });
    if (store.busy) {
        // A flag, not a queue: three requests during one copy lead to a single further copy.
        store.again = true;
        return;
    }
    store.busy = true;
    FS.syncfs(false, function(error) {
        // Cleared before the repeat below, which would otherwise stop at the busy check and never
        // start.
        store.busy = false;
        if (error) {
            store.failed++;
            console.warn('still-standing: saving progress to the browser failed: ' + error);
        } else {
            store.done++;
        }
        if (store.again) {
            store.again = false;
            _KsSyncPersistentFolderAgain();
        }
    });
});

// Reads 0 before the first sync, when the store does not exist yet.
EM_JS(int, KsSyncCount, (int failed), {
    var store = Module.ksStore;
    return store ? (failed ? store.failed : store.done) : 0;
});

EM_JS(int, KsCrossOriginIsolated, (), {
    return typeof crossOriginIsolated !== 'undefined' && crossOriginIsolated ? 1 : 0;
});

EM_JS(void, KsCount, (const char* name), {
    var counts = Module.ksCounts || (Module.ksCounts = {});
    var key = UTF8ToString(name);
    counts[key] = (counts[key] || 0) + 1;
});

// Keeps the time of the first report and the latest 4096 work times; the 4097th pushes out the
// oldest.
EM_JS(void, KsReportFrame, (double work), {
    var frames = Module.ksFrames || (Module.ksFrames = { first: -1, work: [] });
    if (frames.first < 0)
        frames.first = performance.now();
    frames.work.push(work);
    if (frames.work.length > 4096)
        frames.work.splice(0, frames.work.length - 4096);
});
// clang-format on

} // namespace

// Exported with C linkage because the script above calls it by its plain name with an underscore
// in front.
extern "C" EMSCRIPTEN_KEEPALIVE void KsSyncPersistentFolderAgain()
{
    KsSyncPersistentFolder();
}

void WebPage::Install()
{
    if (s_Installed)
        return;
    s_Installed = true;
    EmscriptenVisibilityChangeEvent state{};
    // Takes the starting state without raising the event, so only later changes reach listeners.
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS)
        s_Hidden = state.hidden != 0;
    emscripten_set_visibilitychange_callback(
        nullptr, EM_FALSE,
        [](int, const EmscriptenVisibilityChangeEvent* i_Event, void*) -> EM_BOOL
        {
            const bool hidden = i_Event->hidden != 0;
            if (hidden != s_Hidden)
                OnVisibilityChanged(hidden);
            return EM_FALSE;
        });
}

void WebPage::OnVisibilityChanged(bool i_Hidden)
{
    // Set before raising, so a listener that asks IsHidden gets the new state.
    s_Hidden = i_Hidden;
    s_OnHiddenChanged.Raise(i_Hidden);
}

void WebPage::SyncPersistentFolder()
{
    KsSyncPersistentFolder();
}

int WebPage::SyncsDone()
{
    return KsSyncCount(0);
}

int WebPage::SyncsFailed()
{
    return KsSyncCount(1);
}

bool WebPage::IsCrossOriginIsolated()
{
    return KsCrossOriginIsolated() != 0;
}

void WebPage::RunFrames(void (*i_Frame)())
{
    // A rate of 0 means the browser's animation frames; false makes this call return instead of
    // unwinding the caller's stack.
    emscripten_set_main_loop(i_Frame, 0, false);
}

void WebPage::StopFrames()
{
    emscripten_cancel_main_loop();
}

void WebPage::Count(const char* i_Name)
{
    KsCount(i_Name);
}

void WebPage::ReportFrame(double i_WorkMilliseconds)
{
    KsReportFrame(i_WorkMilliseconds);
}
} // namespace Engine
