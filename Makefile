# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README. Each installs what is missing, then builds.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_DIR ?= demo-game
DEMO_BUILD ?= 2
ASAN_GUI ?= OFF
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=
DEBIAN_PACKAGES := g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev \
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev xvfb xauth \
  fontconfig fonts-liberation fonts-dejavu-core \
  qt6-svg-dev qt6-translations-l10n qt6-l10n-tools libfontconfig-dev pkgconf desktop-file-utils dpkg-dev file \
  nlohmann-json3-dev libcli11-dev rapidjson-dev libxxhash-dev libstb-dev libimagequant-dev \
  clang-14 libclang-rt-14-dev llvm-14 strace python3-jsonschema groff-base
# The Windows cross build: MinGW-w64, Wine to run its tests, GoogleTest's sources, the
# command-line program's header-only libraries, the checksums' XXH3, what fetches and unpacks
# the colour quantizer's Debian source (of libimagequant-dev's version), and the fonts Wine
# recommends (without them Wine's stand-in for Arial and the dialog font is a math font).
WINDOWS_PACKAGES := cmake make g++-mingw-w64-x86-64-posix mingw-w64 wine64 libgtest-dev \
  nlohmann-json3-dev libcli11-dev rapidjson-dev libxxhash-dev libstb-dev libimagequant-dev dpkg-dev \
  fonts-wine fonts-liberation
WINDOWS_BUILD ?= build-windows
# The window for Windows besides: Qt's host tools and source package, Ninja to build Qt, the
# icon's tools, Qt's Russian texts, and for the smoke run a virtual display, screenshots and keys.
WINDOWS_GUI_PACKAGES := $(WINDOWS_PACKAGES) qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools \
  ninja-build librsvg2-bin icoutils xvfb xauth x11-apps imagemagick xdotool unzip
# Qt for Windows is built once per machine into this folder (tools/build_windows_qt.sh).
QT_WINDOWS_CACHE ?= $(HOME)/.cache/tarvex

# A compiler cache makes rebuilds in fresh clones fast where one is installed; nothing needs it.
CCACHE := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: all deps configure build test run package asan fuzz windows windows-test windows-gui \
  windows-zip windows-gui-test clean

all: build

deps:
	@missing=""; for p in $(DEBIAN_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO="sudo"; \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

configure: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CCACHE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The editor on a generated demo game (a Russian build), made on first run. Only the editor
# and the game generator are built: the tests, benchmarks and the manual are `make test`'s.
run: configure
	@echo "== run: building the editor and the game generator (tarvex, make-game)"
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvex make-game
	@[ -d $(DEMO_DIR) ] || { echo "== run: making the demo game in $(DEMO_DIR)/"; \
	  $(BUILD_DIR)/make-game --build $(DEMO_BUILD) --out $(DEMO_DIR); }
	@echo "== run: starting the editor on $(DEMO_DIR)/"
	$(BUILD_DIR)/tarvex "$$(ls $(DEMO_DIR)/*.exe | head -n 1)"

# The Debian package of the editor (build/tarvex_<version>_<arch>.deb).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Core and generator tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (ASAN_GUI=ON adds the window tests).
asan: deps
	cmake -S . -B build-asan $(CCACHE) -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON -DTARVEX_BENCH=OFF -DTARVEX_GUI=$(ASAN_GUI)
	cmake --build build-asan -j $(JOBS)
	# Qt keeps some of its allocations until the process ends; leaks are not what this run checks there.
	cd build-asan && $(if $(filter ON,$(ASAN_GUI)),ASAN_OPTIONS=detect_leaks=0) ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets (clang 14, AddressSanitizer and UndefinedBehaviorSanitizer), each run for
# FUZZ_SECONDS (or FUZZ_RUNS executions) from seeds of the synthetic game generator; fails when
# one finds anything.
fuzz: deps
	cmake -S . -B build-fuzz $(CCACHE) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTARVEX_FUZZ=ON -DTARVEX_GUI=OFF -DTARVEX_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_RUNS=$(FUZZ_RUNS) fuzz/run_fuzzers.sh build-fuzz

# The core and its tests as Windows executables (MinGW-w64,
# statically linked), and those tests run under Wine in a Wine prefix of the build folder.
windows:
	$(MAKE) deps DEBIAN_PACKAGES="$(WINDOWS_PACKAGES)"
	@[ -f $(WINDOWS_BUILD)/CMakeCache.txt ] || cmake --preset windows -B $(WINDOWS_BUILD)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

windows-test: windows
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

# The window too: Qt for Windows (built the first time, about 30 minutes on 2 cores), then
# $(WINDOWS_BUILD) configured against it, the programs with Qt linking the runtime DLLs.
windows-gui:
	$(MAKE) deps DEBIAN_PACKAGES="$(WINDOWS_GUI_PACKAGES)"
	@qt=$$(tools/build_windows_qt.sh "$(QT_WINDOWS_CACHE)") && \
	if ! grep -qs "^Qt6_DIR:PATH=$$qt/" $(WINDOWS_BUILD)/CMakeCache.txt; then \
	  rm -rf $(WINDOWS_BUILD)/CMakeCache.txt $(WINDOWS_BUILD)/CMakeFiles && \
	  "$$qt/bin/qt-cmake" -S . -B $(WINDOWS_BUILD) -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DTARVEX_GUI=ON -DTARVEX_BENCH=OFF $(CCACHE) \
	    -DTARVEX_MANUAL_DIR=$(abspath $(BUILD_DIR))/manual; \
	fi
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The portable zip, $(WINDOWS_BUILD)/tarvex-<version>-windows-x64.zip, with the user manual of
# the Linux build.
windows-zip: windows-gui configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target manual
	cmake --build $(WINDOWS_BUILD) --target windows_zip

# The window's tests under Wine (offscreen), and the unpacked zip started under Wine on a
# virtual display.
windows-gui-test: windows-zip
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS) -L window

clean:
	rm -rf $(BUILD_DIR) build-asan build-fuzz $(WINDOWS_BUILD)
