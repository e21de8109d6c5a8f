# The front door: every target installs what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench test-sanitize fuzz windows test-windows clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DLUMO_BUILD_BENCH=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

run: build
	@$(BUILD)/bin/lumo

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; "$$b" --benchmark_counters_tabular=true || exit 1; done

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any finding stops the run.
test-sanitize: deps
	@cmake -S . -B build-sanitize -DLUMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-sanitize -j $(JOBS) -- --no-print-directory
	@cd build-sanitize && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS each (libFuzzer, clang).
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DLUMO_FUZZ=ON -DLUMO_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers -- --no-print-directory
	@for f in build-fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$f); mkdir -p build-fuzz/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$name tests/fuzz/corpus/$$name \
	    > build-fuzz/$$name.log 2>&1; status=$$?; tail -n 12 build-fuzz/$$name.log; \
	  [ $$status -eq 0 ] || { echo "$$name failed: see build-fuzz/$$name.log"; exit 1; }; \
	done

# Windows: cross-built with mingw-w64 against the static Windows Qt of scripts/build-windows-qt.sh
# (built once per machine, about an hour), tested under Wine.
WIN_QT ?= /opt/lumo/qt-6.4.2-win64
WIN_BUILD ?= build-windows
COMPARE_UIDS ?= 100000
define windows-configure
	@bash scripts/install-deps.sh windows
	@test -f $(WIN_QT)/.lumo-qt-complete || { echo "no Windows Qt in $(WIN_QT): run scripts/build-windows-qt.sh once (about an hour), or set WIN_QT"; exit 1; }
	@cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DLUMO_WIN_QT=$(WIN_QT) $(CMAKE_FLAGS) >/dev/null
endef

# lumo.exe, lumo-convert.exe and hilfe.txt in lumo-<version>-win64.zip
windows:
	$(windows-configure)
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target windows_zip
	@ls -l $(WIN_BUILD)/lumo-*-win64.zip

# The test suite under Wine, and lumo-convert.exe against the Linux lumo-convert byte for byte.
test-windows: configure
	$(windows-configure)
	@cmake --build $(BUILD) -j $(JOBS) --target lumo-convert -- --no-print-directory
	@cmake --build $(WIN_BUILD) -j $(JOBS)
	@cd $(WIN_BUILD) && ctest --output-on-failure -j $(JOBS)
	@LUMO_WINEPREFIX=$(abspath $(WIN_BUILD))/wineprefix scripts/compare-convert.sh $(BUILD)/bin/lumo-convert $(WIN_BUILD)/bin/lumo-convert.exe $(COMPARE_UIDS)

clean:
	@rm -rf $(BUILD) build-sanitize build-fuzz $(WIN_BUILD)
