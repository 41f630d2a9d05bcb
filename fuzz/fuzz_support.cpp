#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace tarvex::fuzz {

namespace {

void AbortOnFailure(const char* target, const char* what) {
  std::fprintf(stderr, "%s: invariant broken: %s\n", target, what);
  std::abort();
}

FailureHandler g_handler = AbortOnFailure;

}  // namespace

void SetFailureHandler(FailureHandler handler) { g_handler = handler ? handler : AbortOnFailure; }
void Fail(const char* target, const char* what) { g_handler(target, what); }

}  // namespace tarvex::fuzz
