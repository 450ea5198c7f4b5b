// Time of day from the front end's clock (real or virtual), and the random generator.
#include "platform/clock.h"

#include <ctime>
#include <random>

#include "platform/events.h"
#include "platform/frontend.h"

namespace {

constexpr int64_t kDay = 24LL * 3600 * 100;
const FrontEnd* baseOwner = nullptr;
int64_t base = 0;  // time of day in hundredths when the front end's clock read 0

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0);
    return generator;
}

// forDelay: a reading of the time of day (GetTime), of which a delay is made; the keyboard counts
// these to tell an idle loop from a computation. A reading for a random seed is no such thing.
int64_t HundredthsOfDay(bool forDelay) {
    if (forDelay) NoteClockRead();
    FrontEnd& fe = CurrentFrontEnd();
    int64_t now = fe.Now();
    if (baseOwner != &fe) {
        baseOwner = &fe;
        if (fe.VirtualClock()) {
            base = 12LL * 3600 * 100 - now;  // a headless run starts at noon
        } else {
            std::timespec ts{};
            std::timespec_get(&ts, TIME_UTC);
            std::tm local{};
            localtime_r(&ts.tv_sec, &local);
            int64_t tod = (local.tm_hour * 3600LL + local.tm_min * 60 + local.tm_sec) * 100 + ts.tv_nsec / 10000000;
            base = tod - now;
        }
    }
    return ((base + now) % kDay + kDay) % kDay;
}

}  // namespace

void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths) {
    int64_t t = HundredthsOfDay(true);
    hundredths = static_cast<uint16_t>(t % 100);
    second = static_cast<uint16_t>(t / 100 % 60);
    minute = static_cast<uint16_t>(t / 6000 % 60);
    hour = static_cast<uint16_t>(t / 360000);
}

long double Random() {
    return static_cast<long double>(Generator()() >> 11) * 0x1p-53L;
}

int Random(int n) {
    if (n <= 0) return 0;
    int r = static_cast<int>(Random() * n);
    return r < n ? r : n - 1;
}

// A computation reseeds at its steps (the minimiser at every exploratory pass): that is no delay,
// and its next look at the keyboard stays a busy one.
void Randomize() { Generator().seed(static_cast<uint64_t>(HundredthsOfDay(false))); }
