# The two set-up commands: `make run` opens the game, `make test` runs every test under ASan and UBSan.
# Parallel jobs: JOBS=N sets them all. Otherwise a build takes the cores, but no more compile jobs than
# the free memory holds (scripts/build-jobs.sh, which also heeds a container's or systemd-run's memory
# limit; MB per job: an ASan compile of a large test file needs about 1.5 GB, an optimised one about
# 1 GB), so a machine with many cores and little memory is never stopped by the out-of-memory killer;
# the tests run one per core.
CORES := $(shell nproc)
ifeq ($(origin JOBS),undefined)
JOBS := $(CORES)
BUILD_JOBS = $(shell bash scripts/build-jobs.sh 1024)
ASAN_JOBS = $(shell bash scripts/build-jobs.sh 1536)
else
BUILD_JOBS = $(JOBS)
ASAN_JOBS = $(JOBS)
endif
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: help run test deps build build-asan bench fuzz format clean soak window-check install uninstall references

help:
	@echo "make run     install what is missing, build the game and open it (ARGS=\"--help\" passes arguments)"
	@echo "make test    install what is missing, build with ASan and UBSan and run every test"
	@echo "make install   build and install the game under PREFIX (default /usr/local; PREFIX=DIR for another)"
	@echo "make uninstall remove what make install put under PREFIX (the pet's documents stay)"
	@echo "make bench   build and run the benchmarks (release build)"
	@echo "make references  write the reference screenshots of tests/reference/ anew from a run (then look at them)"
	@echo "make window-check  play the care loop with the mouse in a real window on a virtual display, with screenshots"
	@echo "make soak    the kill test: kill -9 at random moments of purchases and saves (KILLS=N, default 300)"
	@echo "make fuzz    each reader of outside text under libFuzzer (clang; FUZZ_SECONDS, default 600)"
	@echo "make format  format every source with the project's clang-format"
	@echo "make clean   remove the build folders"

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B build/release -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUU_TESTS=OFF >/dev/null
	@j=$(BUILD_JOBS); echo "Building the game with $$j parallel jobs (JOBS=N to choose)"; \
	cmake --build build/release -j $$j --target zuu

run: build
	@bash scripts/run.sh build/release/zuu $(ARGS)

PREFIX ?= /usr/local
install: build
	@cmake --install build/release --prefix "$(PREFIX)"

uninstall:
	rm -rf "$(PREFIX)/bin/zuu" "$(PREFIX)/share/zuu" "$(PREFIX)/share/applications/zuu.desktop" \
		"$(PREFIX)/share/icons/hicolor/128x128/apps/zuu.png"

build-asan: deps
	@cmake -S . -B build/asan -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DZUU_SANITIZE=ON -DZUU_WERROR=ON >/dev/null
	@j=$(ASAN_JOBS); echo "Building the tests with $$j parallel jobs (JOBS=N to choose)"; \
	cmake --build build/asan -j $$j

test: build-asan
	@cd build/asan && status=0 && { ctest --output-on-failure -j $(JOBS) || status=$$?; } && \
		bash ../../scripts/test-skips.sh . && exit $$status

# The reference screenshots (tests/reference/) written anew from the runs that compare them.
references: build-asan
	@cd build/asan && ZUU_UPDATE_REFERENCES=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		./zuu_tests --gtest_filter='Games/Replay.*:ReferenceScreens.*'

# The care loop played with the mouse in the game's real window on a virtual display (not part of
# `make test`: it runs in real time); screenshots go to $TMPDIR/zuu-window-check/shots.
window-check: build
	@bash scripts/window-check.sh build/release/zuu scripts/window-care.txt

# The kill test (not part of `make test`): a few hundred kill -9 at random moments during purchases and
# saves, each followed by a check of the documents. KILLS=N for more or fewer.
KILLS ?= 300
soak: build-asan
	@cmake --build build/asan -j $(ASAN_JOBS) --target zuu_soak
	@python3 scripts/soak build/asan $(KILLS)

bench: deps
	@cmake -S . -B build/bench -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DZUU_BENCH=ON -DZUU_TESTS=OFF >/dev/null
	@cmake --build build/bench -j $(BUILD_JOBS)
	@for b in build/bench/bench/*_bench; do [ -x "$$b" ] && "$$b"; done
	@bash bench/startup.sh build/bench
	@bash bench/memory.sh build/bench

# Each reader of outside text under libFuzzer for FUZZ_SECONDS, at most FUZZ_PARALLEL at once (clang).
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 4
fuzz: deps
	@cmake -S . -B build/fuzz -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DZUU_FUZZ=ON -DZUU_TESTS=OFF >/dev/null
	@cmake --build build/fuzz -j $(ASAN_JOBS) --target zuu_fuzz_targets
	@bash scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

format:
	@find src tests tools bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
