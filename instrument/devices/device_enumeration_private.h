// The instruments the library lists: their count, serial numbers and device configurations,
// read through its enumeration, which needs no open instrument.
#pragma once

#include <cstddef>

// Texts of the library's enumeration: 32 bytes with their terminator.
constexpr int deviceTextSize = 32;
// The library's enumeration filter that lists every kind of instrument.
constexpr int enumerateAllDevices = 0;

// The number of instruments attached; raises the API error at position when the library
// cannot list them.
int attachedDeviceCount(int position);

// The serial number of the instrument at index, terminated within its buffer; raises the API
// error at position.
void readSerialNumber(int index, char serial[deviceTextSize], int position);

// The index of the attached instrument with serial among count, or -1; raises the API error
// at position when a serial number cannot be read.
int indexOfSerialNumber(const char* serial, int count, int position);

// "SN:A, SN:B" for the count instruments attached, or "none", cut to size; raises the API
// error at position when a serial number cannot be read.
void describeAttached(int count, char* text, size_t size, int position);
