# Thin wrapper around CMake: deps, build, run, test.
BUILD      ?= build
TEST_BUILD ?= build-test
TSAN_BUILD ?= build-tsan
E2E_BUILD  ?= build-e2e
DATA       ?= $(BUILD)/data
JOBS       ?= $(shell nproc)

PACKAGES := cmake g++ pkg-config libsdl2-dev libsdl2-ttf-dev libepoxy-dev libpng-dev zlib1g-dev \
            libogg-dev libvorbis-dev libglm-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho \
            libgtest-dev libgmock-dev libgl1-mesa-dri libegl1 libegl-mesa0
# Only the fuzzer needs clang and its libFuzzer runtime: `make test` does not wait for them.
FUZZ_PACKAGES := clang libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps fuzz-deps build data run test test-build tsan fuzz bench clean

all: build

# Installs those of the packages in $(1) that are missing; with nothing missing it only asks dpkg.
INSTALL_MISSING = missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing >/dev/null; \
	fi

deps:
	@$(call INSTALL_MISSING,$(PACKAGES))

fuzz-deps:
	@$(call INSTALL_MISSING,$(FUZZ_PACKAGES))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The data directories the game reads are packed into archives ("dat" -> "dat.tnd"); the loose
# copies go, so the game reads them from the archives. The demonstration replays stay loose: the
# game records them last, playing its own packed data.
data: build
	$(BUILD)/make_sample_data $(DATA)
	@for d in dat text_dat images; do \
	  if [ -d $(DATA)/$$d ]; then $(BUILD)/pack_archive --exclude demo_dat --remove-packed $(DATA)/$$d || exit 1; fi; \
	done
	$(BUILD)/record_demos $(DATA)

# Fuzzes every loader (clang, libFuzzer, sanitizers): the archives, the save and launch-options
# files, replays, move files, texts, pictures, sounds and models. Each fuzzer runs FUZZ_SECONDS,
# three at a time, from seeds made from the sample data and the game's own writers.
FUZZ_SECONDS ?= 180
fuzz: deps fuzz-deps
	$(MAKE) -C fuzz run SECONDS=$(FUZZ_SECONDS)

run: data
	cd $(DATA) && ../game

# Whole games played and replayed run about twenty times faster optimised than under the
# sanitizers: an optimised build of their program plays them all (the sanitized one plays the
# practice runs and the title's soak).
test-build: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_TESTS=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cmake -S . -B $(E2E_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=ON >/dev/null
	cmake --build $(E2E_BUILD) -j $(JOBS) --target e2e_tests

# The tests run without a display or a sound device: SDL's offscreen video (Mesa) and dummy audio.
# Mesa's software renderer draws on the test's own thread: its worker threads, caught mid-exit, make
# the leak checker's stop-the-world crash.
TEST_ENV := SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 \
            LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp

# The tests run in an order shuffled by TEST_SEED (GoogleTest's seeds are 1 to 99999), a new one on
# every run unless given, and printed first: a failure that depends on the order comes back with
# `make test TEST_SEED=<seed>`, or for one share of the unit tests as `make test` runs it (its
# environment, and without the test that runs alone) with
#   cd build-test && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 \
#     LSAN_OPTIONS=suppressions=../tests/support/lsan.supp GTEST_TOTAL_SHARDS=8 GTEST_SHARD_INDEX=<n> \
#     ./game_tests --gtest_shuffle --gtest_random_seed=<seed> \
#     --gtest_filter=-WinMainTest.AKitThatCannotStartEndsWithAFailureSayingWhatIsMissing
# Any failing entry fails the run. Only the one failure the sanitized build's wrapper knows, the leak
# checker's tracer crashing at exit after every test passed, runs its program once more, saying so.
ifndef TEST_SEED
TEST_SEED := $(shell echo $$(( $$(od -An -N4 -tu4 /dev/urandom) % 99999 + 1 )))
endif
TEST_ORDER := GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$(TEST_SEED)

test: test-build
	@echo "Tests in shuffled order, seed $(TEST_SEED): make test TEST_SEED=$(TEST_SEED) repeats it"
	cd $(TEST_BUILD) && $(TEST_ENV) $(TEST_ORDER) ctest --output-on-failure -j $(JOBS)
	cd $(E2E_BUILD) && $(TEST_ENV) $(TEST_ORDER) ctest --output-on-failure -R '^e2e_' -j $(JOBS)
	@echo "Tests in shuffled order, seed $(TEST_SEED): all passed"

# Records the stored replays (tests/replays/) again with the optimised build, its sample data and
# the whole-run tests' scripted player: each run goes in only once its own playback is equal, and
# its draw and sound hashes only once two playbacks have drawn and sounded alike. Only for a change
# of play that is meant: the stored replays stop playing exactly when players' saved replays do, so
# the commit that records them again says why play changed. A drawing or sound difference is not a
# change of play (saved replays still play); one that is meant is recorded again the same way, with
# a commit that says why, and only the .txt files change.
.PHONY: record-replays
record-replays: deps
	cmake -S . -B $(E2E_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=ON >/dev/null
	cmake --build $(E2E_BUILD) -j $(JOBS) --target e2e_tests
	cd $(E2E_BUILD) && $(TEST_ENV) ./e2e_tests --gtest_also_run_disabled_tests \
	  --gtest_filter='StoredReplays/StoredReplayTest.DISABLED_Record/*'

# Records the stored tours (tests/tours/) again from the tours as written (tests/e2e/tour_scripts.cpp)
# with the optimised build and its sample data: each tour is played, then another, then it again, and
# its file is written only when both playbacks agree at every checkpoint and show every variant it
# lists. TOURS=a,b records only those. A tour's hashes change with what a scene does, draws or
# sounds, and with play too: tours play stored runs and demonstrations and hash the run's state.
# Record them for a meant change of a scene, or after a meant change of play once the stored
# replays are recorded again and pass.
.PHONY: record-tours
record-tours: deps
	cmake -S . -B $(E2E_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=ON >/dev/null
	cmake --build $(E2E_BUILD) -j $(JOBS) --target e2e_tests
	cd $(E2E_BUILD) && $(TEST_ENV) TOURS=$(TOURS) ./e2e_tests --gtest_also_run_disabled_tests \
	  --gtest_filter='TourTest.DISABLED_Record'

# The tests under ThreadSanitizer (not part of `make test`): the background loaders, the music
# thread and the archive and plain-file layers they read through. Any report fails the run.
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGAME_TSAN=ON -DGAME_TESTS=ON >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 \
	  TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/support/tsan.supp" \
	  ctest --output-on-failure -j $(JOBS)

# Every benchmark program in turn, on the release build (figures on stdout; bench/README.md says
# what each measures). Those that play the sample data read a loose set made here for them.
BENCH_DATA ?= $(BUILD)/bench_data
BENCHES := bench_sprites bench_heavy_frame bench_background bench_heaviest_frames bench_boss \
           bench_bullets bench_patterns bench_pack bench_text
bench: build
	$(BUILD)/make_sample_data $(BENCH_DATA) >/dev/null
	@status=0; for b in $(BENCHES); do \
	  echo "== $$b"; \
	  case $$b in \
	    bench_background|bench_heaviest_frames) $(BUILD)/$$b $(abspath $(BENCH_DATA)) ;; \
	    *) $(BUILD)/$$b ;; \
	  esac || status=1; \
	done; exit $$status

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(TSAN_BUILD) $(E2E_BUILD)
