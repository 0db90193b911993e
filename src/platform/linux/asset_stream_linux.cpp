#include "platform/linux/asset_stream_linux.h"

#include <utility>

#include "assets/asset_decoder.h"

namespace {

struct OrvelAssetStream {
  GInputStream parent;
  orvel::AssetDecoder* decoder;
  GMainContext* context;  // where reads complete
  // A read that found its bytes not decoded yet; it keeps the stream alive until it completes.
  GTask* waiting;
  char* waiting_buffer;
  gsize waiting_count;
};

struct OrvelAssetStreamClass {
  GInputStreamClass parent_class;
};

G_DEFINE_TYPE(OrvelAssetStream, orvel_asset_stream, G_TYPE_INPUT_STREAM)

OrvelAssetStream* asset_stream(gpointer stream) { return reinterpret_cast<OrvelAssetStream*>(stream); }

void set_corrupt(GError** error) {
  g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_INVALID_DATA, "The asset's data is corrupt");
}

gssize orvel_asset_stream_read(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError** error) {
  const auto read = asset_stream(stream)->decoder->read(static_cast<char*>(buffer), count);
  if (!read) {
    set_corrupt(error);
    return -1;
  }
  return static_cast<gssize>(*read);
}

// Completes `task` with what is decoded for it, or parks it until the decoding reaches it.
void try_complete(OrvelAssetStream* stream, GTask* task, char* buffer, gsize count) {
  const auto read = stream->decoder->try_read(buffer, count);
  switch (read.outcome) {
    case orvel::AssetDecoder::Outcome::later:
      stream->waiting = task;
      stream->waiting_buffer = buffer;
      stream->waiting_count = count;
      return;
    case orvel::AssetDecoder::Outcome::copied:
      g_task_return_int(task, static_cast<gssize>(read.count));
      break;
    case orvel::AssetDecoder::Outcome::corrupt: {
      GError* error = nullptr;
      set_corrupt(&error);
      g_task_return_error(task, error);
      break;
    }
  }
  g_object_unref(task);
}

// On the stream's context, after the decoding thread has reached a waiting read's bytes.
gboolean resume_waiting(gpointer data) {
  auto* stream = asset_stream(data);
  if (GTask* task = std::exchange(stream->waiting, nullptr)) {
    try_complete(stream, task, stream->waiting_buffer, stream->waiting_count);
  }
  return G_SOURCE_REMOVE;
}

// Reads complete on the calling (main) thread: copying decoded bytes is faster than a hop to a
// worker thread and back, and the decoding itself runs ahead on its own thread.
void orvel_asset_stream_read_async(GInputStream* stream, void* buffer, gsize count, int, GCancellable* cancellable,
                                   GAsyncReadyCallback callback, gpointer data) {
  try_complete(asset_stream(stream), g_task_new(stream, cancellable, callback, data), static_cast<char*>(buffer),
               count);
}

gssize orvel_asset_stream_read_finish(GInputStream*, GAsyncResult* result, GError** error) {
  return g_task_propagate_int(G_TASK(result), error);
}

// Closing releases nothing, since the decoder lives until finalize.
gboolean orvel_asset_stream_close(GInputStream*, GCancellable*, GError**) { return TRUE; }

void orvel_asset_stream_finalize(GObject* object) {
  auto* stream = asset_stream(object);
  delete stream->decoder;  // no read waits here: a waiting read holds a reference
  g_main_context_unref(stream->context);
  G_OBJECT_CLASS(orvel_asset_stream_parent_class)->finalize(object);
}

void orvel_asset_stream_class_init(OrvelAssetStreamClass* type) {
  G_OBJECT_CLASS(type)->finalize = orvel_asset_stream_finalize;
  G_INPUT_STREAM_CLASS(type)->read_fn = orvel_asset_stream_read;
  G_INPUT_STREAM_CLASS(type)->close_fn = orvel_asset_stream_close;
  G_INPUT_STREAM_CLASS(type)->read_async = orvel_asset_stream_read_async;
  G_INPUT_STREAM_CLASS(type)->read_finish = orvel_asset_stream_read_finish;
}

void orvel_asset_stream_init(OrvelAssetStream* stream) {
  stream->decoder = nullptr;
  stream->context = nullptr;
  stream->waiting = nullptr;
}

}  // namespace

namespace orvel::platform {

GInputStream* asset_input_stream_new(const AssetEntry& entry) {
  auto* stream = static_cast<OrvelAssetStream*>(g_object_new(orvel_asset_stream_get_type(), nullptr));
  stream->context = g_main_context_ref_thread_default();
  // Runs on the decoding thread, only while a read waits, whose task keeps the stream alive.
  // A source of its own, never a direct call: the read must complete where it was issued.
  stream->decoder = new AssetDecoder(entry, [stream] {
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, resume_waiting, g_object_ref(stream), g_object_unref);
    g_source_attach(source, stream->context);
    g_source_unref(source);
  });
  return G_INPUT_STREAM(stream);
}

}  // namespace orvel::platform
