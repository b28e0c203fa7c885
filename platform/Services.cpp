#include "Services.h"

#include <cassert>

namespace plat {

namespace {
IServices *g_services = nullptr;
}

IServices &Services()
{
    assert(g_services && "no services installed");
    return *g_services;
}

void SetServices(IServices *services) { g_services = services; }

} // namespace plat
