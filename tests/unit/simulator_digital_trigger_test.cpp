// One trigger for the scope and the logic analyzer: the scope's detector reaching the logic
// analyzer (source 2) on the very sample, the logic analyzer's detector reaching the scope
// (source 3), and the pattern generator's start reaching both (source 6) and started by the
// scope's detector.
#include "tests/unit/simulator_digital_fixture.h"

namespace {

class SimulatorDigitalTrigger : public SimulatorDigital {
  protected:
    void SetUp() override {
        SimulatorDigital::SetUp();
        // Input 0 sees a 1 kHz sine rising through 0 V at every whole millisecond of the
        // clock, the scope sampling at 1 MHz.
        ASSERT_EQ(dwfsimSetSignal(0, DWFSIM_SIGNAL_SINE, 1.0, 1000, 0), 1);
        FDwfAnalogInFrequencySet(handle, 1e6);
        FDwfAnalogInChannelRangeSet(handle, -1, 5.0);
        FDwfAnalogInBufferSizeSet(handle, 1000);
        FDwfAnalogInTriggerTypeSet(handle, 0);
        FDwfAnalogInTriggerChannelSet(handle, 0);
        FDwfAnalogInTriggerLevelSet(handle, 0);
        FDwfAnalogInTriggerHysteresisSet(handle, 0.01);
        FDwfAnalogInTriggerConditionSet(handle, 0);
    }

    // Starts the scope; with waitArmed, polls it until it is armed.
    void startScope(unsigned char source, bool waitArmed = false) {
        ASSERT_EQ(FDwfAnalogInTriggerSourceSet(handle, source), 1);
        ASSERT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
        DwfState state = 0;
        for (int call = 0; waitArmed && call < 1000 && state != 1; ++call) {
            FDwfAnalogInStatus(handle, 1, &state);
        }
        ASSERT_TRUE(!waitArmed || state == 1);
    }

    std::vector<double> waitForScope() {
        DwfState state = 0;
        for (int call = 0; call < 1000 && state != 2; ++call) {
            FDwfAnalogInStatus(handle, 1, &state);
        }
        EXPECT_EQ(state, 2);
        std::vector<double> volts(1000);
        FDwfAnalogInStatusData(handle, 0, volts.data(), 1000);
        return volts;
    }

    // Pin 4 of the pattern generator: a custom pattern of one high bit, low while idle, so that
    // the capture shows the instant the generator starts.
    void patternHighOnPinFour() {
        unsigned char one = 1;
        FDwfDigitalOutEnableSet(handle, 4, 1);
        FDwfDigitalOutTypeSet(handle, 4, 1);
        FDwfDigitalOutIdleSet(handle, 4, 1);
        FDwfDigitalOutDataSet(handle, 4, &one, 1);
    }

    void logicOn(unsigned char source, unsigned int divider) {
        FDwfDigitalInTriggerSourceSet(handle, source);
        FDwfDigitalInDividerSet(handle, divider);
        FDwfDigitalInBufferSizeSet(handle, 1000);
    }
};

TEST_F(SimulatorDigitalTrigger, TheScopesDetectorTriggersTheLogicAnalyzerOnTheSameTick) {
    // Pin 0 is high for one tick of every millisecond, when the sine crosses 0 V rising: the
    // logic analyzer sees it only if its trigger sample is the scope's trigger instant, at
    // any divider of its own.
    ASSERT_EQ(dwfsimDigitalSignal(0, 1000, 1e-4), 1);
    for (unsigned int divider : {100u, 7u, 1u}) {
        logicOn(2, divider);
        armLogic();
        startScope(2);
        std::vector<double> volts = waitForScope();
        EXPECT_LT(volts[499], 0);
        EXPECT_GE(volts[500], 0);
        ASSERT_EQ(waitForLogic(), 2) << divider;
        std::vector<uint16_t> samples = readCapture(1000);
        EXPECT_EQ(samples[500] & 1, 1) << divider;
        EXPECT_EQ(samples[499] & 1, 0) << divider;
        EXPECT_EQ(samples[501] & 1, 0) << divider;
    }
}

TEST_F(SimulatorDigitalTrigger, TheLogicAnalyzersDetectorTriggersTheScope) {
    // Pin 2 rises at every whole millisecond, with the sine.
    ASSERT_EQ(dwfsimDigitalSignal(2, 1000, 50), 1);
    struct Case {
        unsigned int rise, fall;
        bool risingSine; // the scope's trigger sample is on the sine's rising crossing
    } cases[] = {{1u << 2, 0, true}, {0, 1u << 2, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(FDwfDigitalInTriggerSet(handle, 0, 0, c.rise, c.fall), 1);
        startScope(3);
        std::vector<double> volts = waitForScope();
        if (c.risingSine) {
            EXPECT_LT(volts[499], 0);
            EXPECT_GE(volts[500], 0);
        } else {
            EXPECT_GT(volts[499], 0); // falling through 0 V half a period later
            EXPECT_LE(volts[500], 0);
        }
    }
}

TEST_F(SimulatorDigitalTrigger, ThePatternStartTriggersBothInstruments) {
    patternHighOnPinFour();
    logicOn(6, 100);
    armLogic();
    startScope(6, true);
    // Nothing starts the pattern yet: both wait.
    DwfState state = 0;
    unsigned char logicState = 0;
    for (int call = 0; call < 20; ++call) {
        FDwfAnalogInStatus(handle, 1, &state);
        FDwfDigitalInStatus(handle, 1, &logicState);
    }
    EXPECT_EQ(state, 1);
    EXPECT_EQ(logicState, 1);
    ASSERT_EQ(FDwfDigitalOutConfigure(handle, 1), 1);
    waitForScope();
    ASSERT_EQ(waitForLogic(), 2);
    std::vector<uint16_t> samples = readCapture(1000);
    EXPECT_EQ((samples[499] >> 4) & 1, 0);
    EXPECT_EQ((samples[500] >> 4) & 1, 1);
}

TEST_F(SimulatorDigitalTrigger, TheScopesDetectorStartsThePatternGenerator) {
    patternHighOnPinFour();
    ASSERT_EQ(FDwfDigitalOutTriggerSourceSet(handle, 2), 1);
    ASSERT_EQ(FDwfDigitalOutConfigure(handle, 1), 1);
    unsigned char patternState = 0;
    FDwfDigitalOutStatus(handle, &patternState);
    EXPECT_EQ(patternState, 1); // armed
    logicOn(2, 100);
    armLogic();
    startScope(2);
    waitForScope();
    ASSERT_EQ(waitForLogic(), 2);
    FDwfDigitalOutStatus(handle, &patternState);
    EXPECT_EQ(patternState, 3);
    std::vector<uint16_t> samples = readCapture(1000);
    EXPECT_EQ((samples[499] >> 4) & 1, 0);
    EXPECT_EQ((samples[500] >> 4) & 1, 1);
}

} // namespace
