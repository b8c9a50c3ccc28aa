/*
 * Wraps the host's scene and stream in guarded forwarders for the span of one import_terrain call.
 */
#include "framework/importer_component.h"

#include "framework/guarded_host_objects.h"

namespace terrain {

void run_import(elevation_file_kind kind, int sample_step, scene_builder_interface* scene,
                source_stream_interface* stream) noexcept {
    if (scene == nullptr || stream == nullptr) return;
    // The wrappers hold references, so they must not outlive this call.
    guarded_scene scene_calls(*scene);
    guarded_stream stream_calls(*stream);
    import_terrain(kind, sample_step, scene_calls, stream_calls);
}

}  // namespace terrain
