#pragma once
// Time since this process was started by the system, so start-up figures include the loading
// of the program and its libraries, which happen before any of our code runs.
namespace eng {

class ProcessClock {
public:
    // Seconds since the process started; the system keeps the start to 1/100 s. Where it cannot
    // be read, counts from the first call instead.
    static double SecondsSinceStart();
};

}  // namespace eng
