/*
 * Wraps an asset decoder in a GInputStream subclass, so that GIO callers pull decoded bytes on
 * demand. The constructor function attaches a decoder to a new object, both read paths draw from
 * it, and finalize deletes it. The decoder keeps the read position, so a stream is read once from
 * front to back.
 */
#include "platform/linux/asset_stream_linux.h"

#include "assets/asset_decoder.h"

namespace {

// The parent must stay the first member: GObject treats a pointer to this struct as a pointer to
// its parent.
struct OrvelAssetStream {
  GInputStream parent;
  orvel::AssetDecoder* decoder;
};

struct OrvelAssetStreamClass {
  GInputStreamClass parent_class;
};

G_DEFINE_TYPE(OrvelAssetStream, orvel_asset_stream, G_TYPE_INPUT_STREAM)

gssize orvel_asset_stream_read(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError** error) {
  // A result of 0 is passed on as 0, which GIO takes as the end of the stream; only an empty
  // result means failure.
  const auto read = reinterpret_cast<OrvelAssetStream*>(stream)->decoder->read(static_cast<char*>(buffer), count);
  if (!read) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_INVALID_DATA, "The asset's data is corrupt");
    return -1;
  }
  return static_cast<gssize>(*read);
}

// Reads complete on the calling (main) thread: a chunk decodes faster than a hop to a worker
// thread and back, and the web view still receives each chunk as soon as it is decoded.
void orvel_asset_stream_read_async(GInputStream* stream, void* buffer, gsize count, int, GCancellable* cancellable,
                                   GAsyncReadyCallback callback, gpointer data) {
  // The task holds its own reference to the stream until the callback has run.
  GTask* task = g_task_new(stream, cancellable, callback, data);
  GError* error = nullptr;
  const gssize read = orvel_asset_stream_read(stream, buffer, count, cancellable, &error);
  if (read < 0) {
    // The task takes ownership of the error, so it is not freed here.
    g_task_return_error(task, error);
  } else {
    g_task_return_int(task, read);
  }
  // Drops only this function's reference; a completion still queued keeps the task alive.
  g_object_unref(task);
}

gssize orvel_asset_stream_read_finish(GInputStream*, GAsyncResult* result, GError** error) {
  return g_task_propagate_int(G_TASK(result), error);
}

// Closing releases nothing, since the decoder lives until finalize.
gboolean orvel_asset_stream_close(GInputStream*, GCancellable*, GError**) { return TRUE; }

void orvel_asset_stream_finalize(GObject* object) {
  delete reinterpret_cast<OrvelAssetStream*>(object)->decoder;
  // Chaining up is required for the parent classes to release their own part.
  G_OBJECT_CLASS(orvel_asset_stream_parent_class)->finalize(object);
}

void orvel_asset_stream_class_init(OrvelAssetStreamClass* type) {
  G_OBJECT_CLASS(type)->finalize = orvel_asset_stream_finalize;
  G_INPUT_STREAM_CLASS(type)->read_fn = orvel_asset_stream_read;
  G_INPUT_STREAM_CLASS(type)->close_fn = orvel_asset_stream_close;
  G_INPUT_STREAM_CLASS(type)->read_async = orvel_asset_stream_read_async;
  G_INPUT_STREAM_CLASS(type)->read_finish = orvel_asset_stream_read_finish;
}

void orvel_asset_stream_init(OrvelAssetStream* stream) { stream->decoder = nullptr; }

}  // namespace

namespace orvel::platform {

GInputStream* asset_input_stream_new(const AssetEntry& entry) {
  auto* stream = static_cast<OrvelAssetStream*>(g_object_new(orvel_asset_stream_get_type(), nullptr));
  stream->decoder = new AssetDecoder(entry);
  return G_INPUT_STREAM(stream);
}

}  // namespace orvel::platform
