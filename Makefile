# The front door: every target installs what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# e.g. make test CTEST_ARGS="-LE slow" leaves out the slow tests
CTEST_ARGS ?=

.PHONY: all deps configure build run test package bench test-sanitize fuzz-build fuzz-seeds fuzz format-check windows test-windows clean

all: build

deps:
	@bash scripts/install-deps.sh build test

# $(call configure,build folder,environment,cmake options): cmake's output goes to the folder's
# configure.log, which is shown when configuring fails.
define configure
	@mkdir -p $(1)
	@$(2) cmake -S . -B $(1) $(3) $(CMAKE_FLAGS) >$(1)/configure.log 2>&1 || \
	  { cat $(1)/configure.log; echo "make: configuring $(1) failed; the log is $(1)/configure.log" >&2; exit 1; }
endef

configure: deps
	$(call configure,$(BUILD),,-DLUMO_BUILD_BENCH=ON)

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

run: build
	@$(BUILD)/bin/lumo

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The Debian package lumo_<version>_<arch>.deb in the build folder (scripts/make-deb.sh).
package: build
	@bash scripts/make-deb.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; "$$b" --benchmark_counters_tabular=true || exit 1; done

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any finding stops the run.
# The desktop test is left out: it drives the program under an X server, whose client libraries
# keep allocations to the end that the leak check would count against lumo; so is the Debian
# package's check, which packages the build it is given.
test-sanitize: deps
	$(call configure,build-sanitize,,-DLUMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
	@cmake --build build-sanitize -j $(JOBS) -- --no-print-directory
	@cd build-sanitize && \
	  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE 'desktop|package' $(CTEST_ARGS)

# The fuzz targets, built with clang and libFuzzer.
fuzz-build:
	@bash scripts/install-deps.sh build fuzz
	$(call configure,build-fuzz,CC=clang CXX=clang++,-DLUMO_FUZZ=ON -DLUMO_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers -- --no-print-directory

# Every fuzz target once over each input of its seed corpus (seconds): the readers still take
# every input that was ever interesting.
fuzz-seeds: fuzz-build
	@for f in build-fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$f); echo "== $$name: seeds"; \
	  $$f tests/fuzz/corpus/$$name/* > build-fuzz/$$name-seeds.log 2>&1 || \
	    { cat build-fuzz/$$name-seeds.log; echo "$$name failed on its seed corpus" >&2; exit 1; }; \
	done

# Every fuzz target for FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
fuzz: fuzz-build
	@for f in build-fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$f); mkdir -p build-fuzz/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$name tests/fuzz/corpus/$$name \
	    > build-fuzz/$$name.log 2>&1; status=$$?; tail -n 12 build-fuzz/$$name.log; \
	  [ $$status -eq 0 ] || { echo "$$name failed: see build-fuzz/$$name.log"; exit 1; }; \
	done

# The layout of every C++ file in the repository against .clang-format.
format-check: deps
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Windows: cross-built with mingw-w64 against the static Windows Qt of scripts/build-windows-qt.sh
# (built once per machine, about an hour), tested under Wine.
WIN_QT ?= /opt/lumo/qt-6.4.2-win64
WIN_BUILD ?= build-windows
COMPARE_UIDS ?= 100000
define windows-configure
	@bash scripts/install-deps.sh windows
	@test -f $(WIN_QT)/.lumo-qt-complete || { echo "no Windows Qt in $(WIN_QT): run scripts/build-windows-qt.sh once (about an hour), or set WIN_QT"; exit 1; }
	$(call configure,$(WIN_BUILD),,-G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DLUMO_WIN_QT=$(WIN_QT))
endef

# lumo.exe, lumo-convert.exe and hilfe.txt in lumo-<version>-win64.zip (portable) and in the
# Windows Installer package lumo-<version>-win64.msi (into Program Files, per-user files)
windows:
	$(windows-configure)
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target windows_zip windows_msi
	@ls -l $(WIN_BUILD)/lumo-*-win64.zip $(WIN_BUILD)/lumo-*-win64.msi

# The resources of both programs, the test suite under Wine in a Wine prefix made afresh,
# lumo-convert.exe against the Linux lumo-convert byte for byte, and lumo.exe on a real display:
# the desktop test of the Linux build driving it, then what only a Windows folder shows, and the
# Windows Installer package installed, used, upgraded and removed. Wine runs
# in a German session, as the operators' desktops do.
# Under Wine a key's time is when lumo took it from the system (Qt on Windows stamps it then), and
# Wine pauses 35 to 50 ms amid a read now and then; lumo judges a reader's pace over the whole
# number, so the reads timed like a card reader pass there too. Wine also hands the window
# manager's close to the program ahead of keys still queued; lumo's close waits for the read under
# way, so the case of the close question passes there too, also on a first start from a cold disk.
WIN_ABS = $(abspath $(WIN_BUILD))
WIN_PREFIX = $(WIN_ABS)/wineprefix
WINE_SESSION = LUMO_WINEPREFIX=$(WIN_PREFIX) LUMO_WINE_LOCALE=de_DE.UTF-8
test-windows: configure
	$(windows-configure)
	@cmake --build $(BUILD) -j $(JOBS) --target lumo-convert desktop_tests -- --no-print-directory
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target all windows_msi
	@scripts/check-windows-resources.sh $(WIN_BUILD)
	@rm -rf $(WIN_PREFIX) $(WIN_PREFIX)-dpi*
	@scripts/wine-run.sh --prefix $(WIN_PREFIX) $(WIN_BUILD)/bin/lumo-convert.exe --version
	@LUMO_WINE_DPI=144 scripts/wine-run.sh --prefix $(WIN_PREFIX) $(WIN_BUILD)/bin/lumo-convert.exe --version >/dev/null
	@cd $(WIN_BUILD) && $(WINE_SESSION) ctest --output-on-failure -j $(JOBS)
	@LUMO_WINEPREFIX=$(WIN_PREFIX) scripts/compare-convert.sh $(BUILD)/bin/lumo-convert $(WIN_BUILD)/bin/lumo-convert.exe $(COMPARE_UIDS)
	@cd $(BUILD) && $(WINE_SESSION) LUMO_EXECUTABLE=$(WIN_ABS)/bin/lumo.exe \
	  LUMO_LAUNCHER=$(CURDIR)/scripts/wine-run.sh \
	  LUMO_WINDOW_FRAME="$(CURDIR)/scripts/wine-run.sh $(WIN_ABS)/tests/window_frame.exe" \
	  LUMO_HIGH_DPI="1.5 LUMO_WINE_DPI=144" \
	  ctest --output-on-failure -L desktop -LE fonts
	@$(WINE_SESSION) scripts/windows-desktop-check.sh $(WIN_BUILD)
	@LUMO_WINE_LOCALE=de_DE.UTF-8 scripts/windows-msi-check.sh $(WIN_BUILD)

clean:
	@rm -rf $(BUILD) build-sanitize build-fuzz $(WIN_BUILD)
