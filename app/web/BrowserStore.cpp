/*
 * Mounts an IDBFS folder and copies it to and from IndexedDB. The copying is asynchronous: the
 * page's script reports through the two exported C functions, which pass the text to the callbacks
 * kept in file-level pointers. sync() does nothing until open() has installed Module.tombikSync.
 */
#include "BrowserStore.h"

#include <emscripten.h>

namespace {
void (*gReady)(const std::string&) = nullptr;
void (*gFailed)(const std::string&) = nullptr;
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void tombik_store_opened(const char* error) {
    if (gReady) gReady(error);
}
EMSCRIPTEN_KEEPALIVE void tombik_store_failed(const char* error) {
    if (gFailed) gFailed(error);
}
}

namespace tb {

void BrowserStore::open(void (*ready)(const std::string& error)) {
    // Set before the script runs, because a failed mount reports back before open() returns.
    gReady = ready;
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            var report = function(name, err) {
                ccall(name, null, ['string'], [err ? String(err.message || err.code || err) : ""]);
            };
            Module.tombikSync = function() {
                // Calls made during a write only set a flag, so three of them lead to one further
                // write, which picks up their changes together.
                if (Module.tombikSyncing) {
                    Module.tombikSyncAgain = true;
                    return;
                }
                Module.tombikSyncing = true;
                FS.syncfs(false, function(err) {
                    Module.tombikSyncing = false;
                    if (err) report('tombik_store_failed', err);
                    // The queued write runs even when this one failed.
                    if (Module.tombikSyncAgain) {
                        Module.tombikSyncAgain = false;
                        Module.tombikSync();
                    }
                });
            };
            try {
                FS.mkdir(folder);
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                report('tombik_store_opened', e);
                return;
            }
            FS.syncfs(true, function(err) { report('tombik_store_opened', err); });
        },
        kFolder);
}

void BrowserStore::setFailureHandler(void (*failed)(const std::string& error)) { gFailed = failed; }

void BrowserStore::sync() {
    EM_ASM({ if (Module.tombikSync) Module.tombikSync(); });
}

}  // namespace tb
