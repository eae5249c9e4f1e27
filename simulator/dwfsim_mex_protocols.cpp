// The dwfsim MEX's controls of the protocols' peers: dwfsim('i2cdevice', ...),
// dwfsim('spidevice', ...), dwfsim('uartdevice', ...) and dwfsim('protocolfault', ...).
#include "simulator/dwfsim_mex.h"
#include "simulator/dwfsim_mex_values.h"

#include <cstring>

namespace {

// runCommand uses this list, through isProtocolControl, to decide what to pass on. A word added
// here also needs its branch in runProtocolControl, or it would be treated as 'protocolfault'.
const char* const controlWords[] = {"i2cdevice", "spidevice", "uartdevice", "protocolfault"};

const char* i2cDevice(int count, const mxArray* args[], mxArray* plhs[]) {
    const char* usage = "dwfsim('i2cdevice', 'eeprom', address[, scl, sda]): a 24C02-type "
                        "EEPROM at the 7-bit address, on the instrument's I2C pins or on scl "
                        "and sda; dwfsim('i2cdevice', 'memory', address) its 256 bytes; "
                        "dwfsim('i2cdevice', 'none') removes every peer.";
    // -1 marks pins that were not given: the two-argument form of 'eeprom' passes scl and sda on
    // unchanged, which selects the instrument's own I2C pins.
    int address = 0, scl = -1, sda = -1;
    unsigned char memory[256];
    // The simulator calls that can refuse stand at the end of their conditions. A branch with an
    // empty body has already done its work there, and a refusal falls through to the usage text.
    if (count == 1 && isWord(args[0], "none")) {
        dwfsimRemovePeers();
    } else if ((count == 2 || count == 4) && isWord(args[0], "eeprom") &&
               readInteger(args[1], 0, 127, &address) &&
               (count == 2 ||
                (readInteger(args[2], 0, 15, &scl) && readInteger(args[3], 0, 15, &sda))) &&
               dwfsimAddI2cEeprom(address, scl, sda) == 1) {
    } else if (count == 2 && isWord(args[0], "memory") && readInteger(args[1], 0, 127, &address) &&
               dwfsimI2cEepromMemory(address, memory) == 1) {
        // Only 'memory' returns a value; the other forms leave plhs[0] unset.
        plhs[0] = row(memory, 256);
    } else {
        return usage;
    }
    return nullptr;
}

const char* spiDevice(int count, const mxArray* args[], mxArray* plhs[]) {
    const char* usage = "dwfsim('spidevice', 'eeprom', cs): a 25LC020A-type EEPROM selected by "
                        "pin cs (active low); dwfsim('spidevice', 'memory', cs) its 256 bytes; "
                        "dwfsim('spidevice', 'none') removes every peer.";
    int select = 0;
    unsigned char memory[256];
    if (count == 1 && isWord(args[0], "none")) {
        // This is the same call that 'none' makes for the I2C and UART words, so it removes the
        // peers of those protocols as well.
        dwfsimRemovePeers();
    } else if (count == 2 && isWord(args[0], "eeprom") && readInteger(args[1], 0, 15, &select) &&
               dwfsimAddSpiEeprom(select) == 1) {
    } else if (count == 2 && isWord(args[0], "memory") && readInteger(args[1], 0, 15, &select) &&
               dwfsimSpiEepromMemory(select, memory) == 1) {
        plhs[0] = row(memory, 256);
    } else {
        return usage;
    }
    return nullptr;
}

// The echo's own format from its names: baud, bits, parity, stop, polarity.
bool readEchoFormat(int count, const mxArray* args[]) {
    // These values stand for any name the script leaves out: 9600 baud, 8 bits, no parity, 1 stop
    // bit, normal polarity.
    double baud = 9600, stop = 1;
    int bits = 8, parity = 0, polarity = 0;
    const char* const parities[] = {"none", "odd", "even", "mark", "space"};
    // Names and values come in pairs. An odd count is refused here, which also keeps args[index +
    // 1] inside the arguments in the loop.
    if (count % 2 != 0) {
        return false;
    }
    for (int index = 0; index < count; index += 2) {
        const mxArray* value = args[index + 1];
        // Stays false when no branch matches, so an unknown name is refused in the same way as a
        // bad value. A name given twice is accepted, and the later value holds.
        bool read = false;
        if (isWord(args[index], "baud")) {
            read = readNumber(value, &baud);
        } else if (isWord(args[index], "bits")) {
            read = readInteger(value, 5, 8, &bits);
        } else if (isWord(args[index], "stop")) {
            read = readNumber(value, &stop);
        } else if (isWord(args[index], "parity")) {
            // The loop stops at the first match, and the code is the word's position: 'even' is
            // found at 2. Without a match parity keeps its earlier value and read stays false.
            for (int code = 0; code < 5 && !read; ++code) {
                read = isWord(value, parities[code]);
                parity = read ? code : parity;
            }
        } else if (isWord(args[index], "polarity")) {
            read = isWord(value, "normal") || isWord(value, "inverted");
            polarity = isWord(value, "inverted") ? 1 : 0;
        }
        if (!read) {
            return false;
        }
    }
    // The format is set only after every pair has been read, so a mistake in a later pair leaves
    // the echo's format as it was. Baud and stop are range-checked by this call.
    return dwfsimSetUartEchoFormat(baud, bits, parity, stop, polarity) == 1;
}

const char* uartDevice(int count, const mxArray* args[]) {
    const char* usage = "dwfsim('uartdevice', 'echo', listen, answer[, name, value ...]): an "
                        "echo listening on pin listen and answering on pin answer, in the "
                        "instrument's UART format or in its own (names baud, bits, parity "
                        "'none'/'odd'/'even'/'mark'/'space', stop, polarity "
                        "'normal'/'inverted'); dwfsim('uartdevice', 'none') removes every peer.";
    int listen = 0, answer = 0;
    if (count == 1 && isWord(args[0], "none")) {
        dwfsimRemovePeers();
        return nullptr;
    }
    // The count is tested first, since args[1] and args[2] exist only from three arguments on.
    if (count < 3 || !isWord(args[0], "echo") || !readInteger(args[1], 0, 15, &listen) ||
        !readInteger(args[2], 0, 15, &answer)) {
        return usage;
    }
    // Without names, a format of all zeros is set, which stands for following the instrument's
    // UART format. Otherwise the pairs start at args + 3: a call with 'baud' and 'bits' has count
    // 7 and passes on 4 arguments. A lone name without a value passes 1 and is refused as odd.
    bool formatRead = count == 3 ? dwfsimSetUartEchoFormat(0, 0, 0, 0, 0) == 1
                                 : readEchoFormat(count - 3, args + 3);
    if (!formatRead || dwfsimSetUartEcho(listen, answer) != 1) {
        return usage;
    }
    return nullptr;
}

const char* protocolFault(int count, const mxArray* args[]) {
    const char* usage = "dwfsim('protocolfault', kind, value): 'nak', k (the next I2C "
                        "transfer's byte k, 1 the address, is refused); 'buslow', tf (a device "
                        "holds SDA low); 'stretch', seconds (an I2C device stretches the clock "
                        "after each byte); 'parity', n (the echo's nth next byte has a wrong "
                        "parity bit); or 'none'.";
    int whole = 0;
    double seconds = 0;
    if (count == 1 && isWord(args[0], "none")) {
        // 'none' clears the four faults one by one, with 0 as the off value of each. A new kind of
        // fault has to be cleared here too.
        dwfsimI2cNakAt(0);
        dwfsimI2cHoldBusLow(0);
        dwfsimI2cStretch(0);
        dwfsimUartParityErrorAt(0);
    } else if (count == 2 && isWord(args[0], "nak") && readInteger(args[1], 0, 1 << 20, &whole)) {
        // The lower limit of 0 is deliberate in effect: 0 withdraws this fault alone, where 'none'
        // withdraws all of them.
        dwfsimI2cNakAt(whole);
    } else if (count == 2 && isWord(args[0], "buslow") && readInteger(args[1], 0, 1, &whole)) {
        dwfsimI2cHoldBusLow(whole);
    } else if (count == 2 && isWord(args[0], "stretch") && readNumber(args[1], &seconds) &&
               dwfsimI2cStretch(seconds) == 1) {
    } else if (count == 2 && isWord(args[0], "parity") &&
               readInteger(args[1], 0, 1 << 20, &whole)) {
        dwfsimUartParityErrorAt(whole);
    } else {
        return usage;
    }
    return nullptr;
}

} // namespace

// The match is exact and case-sensitive. runCommand asks this before it calls runProtocolControl,
// which relies on the answer.
bool isProtocolControl(const char* command) {
    for (const char* word : controlWords) {
        if (std::strcmp(command, word) == 0) {
            return true;
        }
    }
    return false;
}

const char* runProtocolControl(const char* command, int count, const mxArray* args[],
                               mxArray* plhs[]) {
    // command must be one of controlWords: three are compared here and the fourth is assumed at
    // the end without a check. count and args already leave out the command word, so args[0] is a
    // word such as 'eeprom' or 'none'.
    if (std::strcmp(command, "i2cdevice") == 0) {
        return i2cDevice(count, args, plhs);
    }
    if (std::strcmp(command, "spidevice") == 0) {
        return spiDevice(count, args, plhs);
    }
    if (std::strcmp(command, "uartdevice") == 0) {
        return uartDevice(count, args);
    }
    return protocolFault(count, args);
}
