#pragma once
// Whether the game runs in the development environment: debug builds, or a runner started with --dev.
// Development-only log lines and the developer overlay depend on it; shipped builds leave it off.

namespace ef {

bool isDevelopmentEnvironment();
void setDevelopmentEnvironment(bool value);

}  // namespace ef
