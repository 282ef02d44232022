# The commands of the README: `make run`, `make test`, `make install`, `make package`, `make fuzz`.
# Each installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
CMAKE_FLAGS ?=
PREFIX     ?= /usr/local

.PHONY: all deps build run test test-fast test-sanitized bench fuzz install package format clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

# In a folder of its own, so that what the program writes where it starts (the settings, the printer
# output, key maps, snapshots, screenshots) stays out of the working tree.
run: build
	@mkdir -p $(BUILD)/run
	cd $(BUILD)/run && "$(abspath $(BUILD))/desktop/vexmir"

# The whole suite, then the machine tests again under the address and undefined-behaviour sanitizers.
test: test-fast test-sanitized

test-fast: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j$$(nproc)

test-sanitized: deps
	@[ -f $(ASAN_BUILD)/build.ninja ] || cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DVEXMIR_SANITIZE=ON -DVEXMIR_DESKTOP=OFF -DVEXMIR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$$(nproc)

bench: build
	$(BUILD)/bench/vexmir-bench

# Both programs with their desktop entry, icons, MIME types, metainfo, man pages and documentation,
# under PREFIX (or DESTDIR/PREFIX).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the same, in $(BUILD)/.
package: build
	cmake --build $(BUILD) --target package

# Every fuzz target (fuzz/) for FUZZ_SECONDS each, or those named in FUZZ_TARGETS; a fault fails it and
# leaves its reproducer in $(FUZZ_BUILD)/fuzz-artifacts/. Not part of `make test`.
fuzz:
	@scripts/install-deps.sh fuzz
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DVEXMIR_FUZZ=ON -DVEXMIR_LTO=OFF -DVEXMIR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target fuzz-targets
	scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
