# Tessellor: `make run` starts the editor, `make test` runs every test.
BUILD      ?= build
SAN_BUILD  ?= build-asan
TSAN_BUILD ?= build-tsan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
# The trees that `make test` uses fail on any compiler warning; WERROR=OFF builds past them.
WERROR     ?= ON

.PHONY: deps build-deps test-deps bench-deps fuzz-deps package-deps configure build run package test test-main test-sanitize test-tsan format format-check bench fuzz clean

# Each job installs the Debian packages it needs (scripts/deps.sh); `make deps` all of
# `make test`'s.
deps:
	@bash scripts/deps.sh build run test

build-deps:
	@bash scripts/deps.sh build

test-deps:
	@bash scripts/deps.sh build run test

# The benchmarks' peer, Tiled and its tmxrasterizer; only `make bench` uses it.
bench-deps:
	@bash scripts/deps.sh peer

fuzz-deps:
	@bash scripts/deps.sh build fuzz

package-deps:
	@bash scripts/deps.sh build package

configure: build-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSELLOR_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/deps.sh run
	./$(BUILD)/tessellor

# The Debian package and its -dbgsym package, built with Debian's flags in a tree of their own:
# build-package/tessellor_VERSION_ARCH.deb.
package: package-deps
	@JOBS=$(JOBS) bash packaging/build.sh . $(PACKAGE_BUILD) $(PACKAGE_BUILD)

test: test-deps format-check build
	$(MAKE) --no-print-directory test-main
	$(MAKE) --no-print-directory test-sanitize
	$(MAKE) --no-print-directory test-tsan

test-main:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test program again under AddressSanitizer and UndefinedBehaviorSanitizer, the widget
# tests on Qt's offscreen platform among them, with every fuzz corpus replayed; the end-to-end
# runs of the real binaries are left to the main tree.
test-sanitize:
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTESSELLOR_CORE_ONLY=OFF -DTESSELLOR_GUI=ON \
		-DTESSELLOR_E2E=OFF -DTESSELLOR_SANITIZE=ON -DTESSELLOR_WERROR=$(WERROR) >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The task runner, the PNG pipeline (in process and through `render`) and the journal's writer
# thread under ThreadSanitizer, in a tree of the core and the CLI; the code that runs on one
# thread is left to the others.
TSAN_TESTS ?= \.(TaskRunner|PngStrip[A-Za-z]*|CliRender|JournalWriter)\.
test-tsan:
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELLOR_GUI=OFF \
		-DTESSELLOR_WERROR=$(WERROR) -DCMAKE_C_FLAGS=-fsanitize=thread \
		-DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target tessellor-cli core_tests cli_tests
	cd $(TSAN_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) -R '$(TSAN_TESTS)'

# clang-format over every source under src, res, tests, bench and fuzz.
format-check:
	@bash scripts/deps.sh format
	@bash scripts/format.sh

format:
	@bash scripts/deps.sh format
	@bash scripts/format.sh --fix

bench:
	@bash scripts/deps.sh build run bench
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSELLOR_BENCH=ON -DTESSELLOR_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@bash scripts/bench.sh $(BENCH_BUILD)

fuzz: fuzz-deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELLOR_FUZZ=ON -DTESSELLOR_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
