# The two set-up commands: `make run` opens the game, `make test` runs every test under ASan and UBSan.
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: run test deps build build-asan bench fuzz format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B build/release -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build
	@bash scripts/run.sh build/release/zuu $(ARGS)

build-asan: deps
	@cmake -S . -B build/asan -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DZUU_SANITIZE=ON -DZUU_WERROR=ON >/dev/null
	@cmake --build build/asan -j $(JOBS)

test: build-asan
	@cd build/asan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build/bench -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DZUU_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

# Each reader of outside text under libFuzzer for FUZZ_SECONDS, at most FUZZ_PARALLEL at once (clang).
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 4
fuzz: deps
	@cmake -S . -B build/fuzz -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DZUU_FUZZ=ON -DZUU_TESTS=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target zuu_fuzz_targets
	@bash scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

format:
	@find src tests tools bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
