/*
 * Adds a frame to the main page and prints what its webkit object looks like: the property
 * descriptors of messageHandlers, whether the object can be extended, and what deleting the
 * property from the prototype does. The printed values are for reading; only the loading of the
 * main document is asserted.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "support/live_host.h"
namespace orvel { namespace {
TEST(ZZProbe, Guard) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  auto r = host.run("main", R"js(
    const frame = document.createElement('iframe');
    frame.src = '/widget.html';
    document.body.append(frame);
    await new Promise((r) => frame.onload = r);
    const w = frame.contentWindow;
    const k = w.webkit;
    const d = (o, n) => { const x = Object.getOwnPropertyDescriptor(o, n); return x ? JSON.stringify({c: x.configurable, w: x.writable, g: typeof x.get, v: typeof x.value}) : null; };
    const proto = Object.getPrototypeOf(k);
    const out = { ownMH: d(k, 'messageHandlers'), protoMH: d(proto, 'messageHandlers'), ext: Object.isExtensible(k) };
    try { out.del = delete proto.messageHandlers; } catch (e) { out.del = 'err ' + e; }
    out.after = typeof k.messageHandlers;
    out.topStill = typeof window.webkit.messageHandlers.orvel;
    return out;
  )js");
  // The error is read only when there is no value.
  std::cout << "PROBE " << (r.value ? r.value->dump() : *r.error) << std::endl;
}
}}
