#pragma once
// The loopback server and frame loop of the test library, under the names these tests use.

#include "platform/testing/Frames.h"
#include "platform/testing/LoopbackHttpServer.h"

namespace Platform::Testing {

using LoopbackServer = LoopbackHttpServer;

}  // namespace Platform::Testing
