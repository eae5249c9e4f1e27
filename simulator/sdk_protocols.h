// The library's protocol calls on the digital pins (UART, SPI, I2C) that the simulator exports,
// every one of the section, with the types of the vendor's published reference (the module's
// platform/dwf.h declares the ones scopegate calls, with the same types).
#pragma once

#pragma GCC visibility push(default)

#ifdef __cplusplus
extern "C" {
#endif

typedef int HDWF;

int FDwfDigitalUartReset(HDWF hdwf);
int FDwfDigitalUartRateSet(HDWF hdwf, double baud);
int FDwfDigitalUartBitsSet(HDWF hdwf, int bits);
int FDwfDigitalUartParitySet(HDWF hdwf, int parity);
int FDwfDigitalUartPolaritySet(HDWF hdwf, int polarity);
int FDwfDigitalUartStopSet(HDWF hdwf, double stopBits);
int FDwfDigitalUartTxSet(HDWF hdwf, int pin);
int FDwfDigitalUartRxSet(HDWF hdwf, int pin);
int FDwfDigitalUartTx(HDWF hdwf, char* bytes, int count);
int FDwfDigitalUartRx(HDWF hdwf, char* buffer, int room, int* received, int* parityError);

int FDwfDigitalSpiReset(HDWF hdwf);
int FDwfDigitalSpiFrequencySet(HDWF hdwf, double hertz);
int FDwfDigitalSpiClockSet(HDWF hdwf, int pin);
int FDwfDigitalSpiDataSet(HDWF hdwf, int dq, int pin);
int FDwfDigitalSpiIdleSet(HDWF hdwf, int dq, int idle);
int FDwfDigitalSpiModeSet(HDWF hdwf, int mode);
int FDwfDigitalSpiOrderSet(HDWF hdwf, int mostSignificantFirst);
int FDwfDigitalSpiSelectSet(HDWF hdwf, int pin, int idle);
int FDwfDigitalSpiSelect(HDWF hdwf, int pin, int level);
int FDwfDigitalSpiWriteRead(HDWF hdwf, int dqMode, int bits, unsigned char* tx, int txCount,
                            unsigned char* rx, int rxCount);
int FDwfDigitalSpiWriteRead16(HDWF hdwf, int dqMode, int bits, unsigned short* tx, int txCount,
                              unsigned short* rx, int rxCount);
int FDwfDigitalSpiWriteRead32(HDWF hdwf, int dqMode, int bits, unsigned int* tx, int txCount,
                              unsigned int* rx, int rxCount);
int FDwfDigitalSpiWrite(HDWF hdwf, int dqMode, int bits, unsigned char* tx, int txCount);
int FDwfDigitalSpiWrite16(HDWF hdwf, int dqMode, int bits, unsigned short* tx, int txCount);
int FDwfDigitalSpiWrite32(HDWF hdwf, int dqMode, int bits, unsigned int* tx, int txCount);
int FDwfDigitalSpiRead(HDWF hdwf, int dqMode, int bits, unsigned char* rx, int rxCount);
int FDwfDigitalSpiRead16(HDWF hdwf, int dqMode, int bits, unsigned short* rx, int rxCount);
int FDwfDigitalSpiRead32(HDWF hdwf, int dqMode, int bits, unsigned int* rx, int rxCount);
int FDwfDigitalSpiWriteOne(HDWF hdwf, int dq, int bits, unsigned int word);
int FDwfDigitalSpiReadOne(HDWF hdwf, int dq, int bits, unsigned int* word);

int FDwfDigitalI2cReset(HDWF hdwf);
int FDwfDigitalI2cClear(HDWF hdwf, int* busFree);
int FDwfDigitalI2cStretchSet(HDWF hdwf, int enable);
int FDwfDigitalI2cRateSet(HDWF hdwf, double hertz);
int FDwfDigitalI2cReadNakSet(HDWF hdwf, int nakLastRead);
int FDwfDigitalI2cSclSet(HDWF hdwf, int pin);
int FDwfDigitalI2cSdaSet(HDWF hdwf, int pin);
int FDwfDigitalI2cTimeoutSet(HDWF hdwf, double seconds);
int FDwfDigitalI2cWriteRead(HDWF hdwf, unsigned char address, unsigned char* tx, int txCount,
                            unsigned char* rx, int rxCount, int* nak);
int FDwfDigitalI2cRead(HDWF hdwf, unsigned char address, unsigned char* rx, int rxCount, int* nak);
int FDwfDigitalI2cWrite(HDWF hdwf, unsigned char address, unsigned char* tx, int txCount, int* nak);
int FDwfDigitalI2cWriteOne(HDWF hdwf, unsigned char address, unsigned char byte, int* nak);

#ifdef __cplusplus
}
#endif

#pragma GCC visibility pop
