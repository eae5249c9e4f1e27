// The 16 digital pins of a simulated device in virtual time: who drives each pin, and the level
// every pin has at any tick of the 100 MHz clock (simulator.clock counts the same 10 ns ticks).
//
// A pin's level at a tick is decided in three steps:
//   1. The instrument's own output stage drives the pin from one source, the first of: the
//      protocol engine (while it holds the pin), the pattern generator (an enabled channel:
//      its pattern while it runs, its idle level otherwise), the static I/O (a pin enabled as
//      an output). Each of them drives low, high or releases the pin (three-state, open drain).
//   2. What is outside the instrument drives it too: a simulated peer (a protocol's chip), an
//      outside signal (dwfsim('dsignal')), and, through a jumper (dwfsim('dwire', from, to)),
//      everything that drives pin `from`, recursively.
//   3. The drives that are not released are wired together, a low one winning (as open-drain
//      buses and contention on real pins end up); with none, the pin reads 1 when it has a
//      pull-up (its own or one on the jumper's source), else 0 (the simulator's choice for a
//      floating input).
//
// Every change of a driver is kept with its tick, so that the level at a past tick stays what
// it was: the logic analyzer samples the pins after the fact, at its own ticks, whatever was
// set since. The settings of the static I/O, the pattern generator, the outside signals, the
// jumpers and the pull-ups go into a bounded list of snapshots; the protocol engine and the
// peers record their edges in a bounded history per pin.
#pragma once

#include "simulator/state.h"

#include <cstdint>

// What one driver does to a pin.
enum PinDrive : uint8_t {
    DRIVE_LOW = 0,
    DRIVE_HIGH = 1,
    DRIVE_RELEASED = 2, // three-state: held by the driver, but not driven (open drain's 1)
    DRIVE_NONE = 3,     // the driver does not hold the pin at all (protocol engine only)
};

// The drivers a pin can have, for what dwfsim('state') and scopegate's "dio" show.
enum PinDriver {
    DRIVER_INPUT = 0,    // nothing of the instrument drives it
    DRIVER_DIO = 1,      // FDwfDigitalIOOutputEnableSet
    DRIVER_PATTERN = 2,  // FDwfDigitalOutEnableSet
    DRIVER_PROTOCOL = 3, // the protocol engine (UART, SPI, I2C)
};

// --- Levels -------------------------------------------------------------------------------------

// The level (0 or 1) of pin (0..15) of device at tick. Ticks up to the oldest change still kept
// read as at that change.
int pinLevelAt(const Device& device, int pin, int64_t tick);
// All 16 levels at tick, bit k being DIO k.
uint32_t pinWordAt(const Device& device, int64_t tick);
// Which of the instrument's own sources drives pin now (what "dio" prints).
PinDriver pinDriverNow(const Device& device, int pin);

// --- The protocol engine and the simulated peers ------------------------------------------------

// Edges are recorded in each pin's history in the order of their ticks. Recording an edge at a
// tick earlier than the last one recorded for the same driver and pin first drops the later
// ones (a later decision overrides what was planned). Each history keeps its newest
// kPinEdgeLimit edges; what it drops reads as the drive of the oldest edge kept.
constexpr int kPinEdgeLimit = 1 << 16;

// The protocol engine takes pin over from the pattern generator and the static I/O from tick
// on, driving it as drive (DRIVE_LOW, DRIVE_HIGH or DRIVE_RELEASED). Same as a protocol edge.
void protocolEdge(Device& device, int pin, int64_t tick, PinDrive drive);
// The protocol engine gives pin back (to the pattern generator and the static I/O) at tick.
void protocolRelease(Device& device, int pin, int64_t tick);
// A simulated peer (a chip outside the instrument) drives pin as drive from tick on;
// DRIVE_RELEASED (or DRIVE_NONE) lets it go.
void peerEdge(Device& device, int pin, int64_t tick, PinDrive drive);
// Gives pin a pull-up from the current tick on (on 1) or takes it away (on 0): a released
// pin then reads 1, as an I2C bus does. Pull-ups belong to the outside world: they stay while
// the device is closed and opened again, until dwfsimReset.
void setPinPullUp(Device& device, int pin, bool on);

// Ends a synchronous transfer: moves the virtual clock on to tick (never back), paced as the
// analog status calls are. A transfer call starts at simulator.clock, records its edges (and its
// peer's) at simulator.clock + its bit times, reads the bus with pinLevelAt at the ticks it
// samples, and finally calls this with the tick of its last edge, so that the next call (and a
// logic analyzer's capture around it) comes after the whole transfer.
void advanceClockTo(int64_t tick);

// The 100 MHz clock's ticks in seconds (rounded to the nearest tick).
int64_t ticksOfSeconds(double seconds);
