// The checks "uart", "spi" and "i2c" share: the action word, the digital pins, and the data to
// send, read into the module's own buffer before anything is sent; and what each call sets.
#pragma once

#include "instrument/instrument_state.h"
#include "instrument/protocols/protocol_settings.h"
#include "platform/host.h"

// What a protocol command sets: the protocol when it configures it, nothing otherwise.
CallTargets protocolTargets(bool configures, ProtocolTarget protocol);

// The index of the action (the second argument) among actions; raises the Argument error at
// missingPosition when there is none and the Value error at invalidPosition, with the message
// given, for any other word.
int checkAction(int nrhs, const mxArray* prhs[], const char* const actions[], int actionCount,
                const char* message, int missingPosition, int invalidPosition);

// The DIO pin of argument, a whole number from 0 to 15, or -1 when unused is allowed; raises
// the Value error at position naming the pin's role otherwise.
int checkPin(const mxArray* argument, const char* role, bool unusedAllowed, int position);

// Raises the Value error at position when two of the pins (-1 for unused) are the same.
void requireDistinctPins(const int pins[], const char* const roles[], int count, int position);

// Raises the Value error at position, naming the pin and its role, when a pattern or a "dio"
// output drives one of the pins.
void refuseDrivenPins(const int pins[], const char* const roles[], int count, int position);

// Reads a char row, a vector of uint8, uint16 or uint32, or a vector of doubles that are whole
// numbers, into the module's buffer from firstWord on (so that a call's two data arguments
// stand one after the other), each element a word below 2^bits: as bytes when bits is 8 or
// fewer, else as 32-bit words; the empty array counts as no data. Raises the Value error at
// typePosition for anything else, at lengthPosition when it holds fewer than minimum words or
// more than the buffer's room from firstWord, and at valuePosition when a value lies beyond
// bits.
struct DataPositions {
    int type;
    int length;
    int value;
};
ProtocolWords readProtocolData(const mxArray* argument, int bits, int minimum, int firstWord,
                               const DataPositions& positions);

// A count of words to receive: a whole number from minimum to protocolDataCapacity; raises the
// Value error at position otherwise.
int checkReceiveCount(const mxArray* argument, int minimum, int position);
