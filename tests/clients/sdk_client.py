#!/usr/bin/env python3
"""A client of the instrument library written from its public reference manual, in Python with
ctypes, as the manual's own Python samples are, run against the simulator: each scenario does
what the manual describes and checks the physics of what comes back. Every input of the
simulated device sees the output of the same index.

Usage: sdk_client.py LIBRARY (the path of the library to load). Prints one line per check and
"N passed, M failed" at the end; exits 1 on any failure."""
import math
import sys
from ctypes import CDLL, byref, c_byte, c_double, c_int, c_ubyte, create_string_buffer

# The library's codes, as its manual numbers them.
DWF_STATE_DONE = 2
TRIGSRC_NONE = c_ubyte(0)
TRIGSRC_DETECTOR_ANALOG_IN = c_ubyte(2)
FUNC_SINE = c_ubyte(1)
FUNC_SQUARE = c_ubyte(2)
NODE_CARRIER = c_int(0)
SLOPE_RISE = c_int(0)
DECI_ANALOG_IN_BUFFER = c_int(7)
DECI_TEXT = c_int(-1)
ANALOG_IO_VOLTAGE = 2

dwf = CDLL(sys.argv[1])
results = {"passed": 0, "failed": 0}


def check(ok, what):
    print(("PASS  " if ok else "FAIL  ") + what)
    results["passed" if ok else "failed"] += 1


def acquire(hdwf):
    """Polls the scope until it is done."""
    state = c_byte()
    for _ in range(1000000):
        if not dwf.FDwfAnalogInStatus(hdwf, c_int(1), byref(state)):
            return False
        if state.value == DWF_STATE_DONE:
            return True
    return False


def read(hdwf, channel, count):
    samples = (c_double * count)()
    dwf.FDwfAnalogInStatusData(hdwf, c_int(channel), samples, c_int(count))
    return list(samples)


def enumeration():
    # The manual's samples pass 16 bytes for the version.
    version = create_string_buffer(16)
    check(dwf.FDwfGetVersion(version) == 1, "the version, into 16 bytes")
    parts = version.value.decode().split(".")
    check(len(parts) == 3 and all(part.isdigit() for part in parts),
          "the version parses as numbers: " + version.value.decode())
    count = c_int()
    dwf.FDwfEnum(c_int(0), byref(count))
    check(count.value == 1, "one device enumerated")
    name, user, serial = (create_string_buffer(32) for _ in range(3))
    device_id, revision = c_int(), c_int()
    dwf.FDwfEnumDeviceType(c_int(0), byref(device_id), byref(revision))
    check((device_id.value, revision.value) == (3, 3), "its type: Analog Discovery 2 rev. C")
    dwf.FDwfEnumDeviceName(c_int(0), name)
    dwf.FDwfEnumUserName(c_int(0), user)
    dwf.FDwfEnumSN(c_int(0), serial)
    check(name.value == b"Analog Discovery 2", "its name")
    check(len(user.value) > 0, "its user name")
    check(serial.value.startswith(b"SN:"), "its serial number")
    configurations = c_int()
    dwf.FDwfEnumConfig(c_int(0), byref(configurations))
    check(configurations.value == 4, "four configurations")
    buffers = []
    for index in range(configurations.value):
        value = c_int()
        text = create_string_buffer(256)
        dwf.FDwfEnumConfigInfo(c_int(index), DECI_ANALOG_IN_BUFFER, byref(value))
        # The public bindings pass a text buffer where the number would go.
        check(dwf.FDwfEnumConfigInfo(c_int(index), DECI_TEXT, text) == 1,
              "configuration %d's text: %s" % (index, text.value.decode()))
        buffers.append(value.value)
    check(buffers[0] == 8192 and max(buffers) == 16384, "the scope buffers of the configurations")


def sine(hdwf):
    dwf.FDwfAnalogOutNodeEnableSet(hdwf, c_int(0), NODE_CARRIER, c_int(1))
    dwf.FDwfAnalogOutNodeFunctionSet(hdwf, c_int(0), NODE_CARRIER, FUNC_SINE)
    dwf.FDwfAnalogOutNodeFrequencySet(hdwf, c_int(0), NODE_CARRIER, c_double(2000))
    dwf.FDwfAnalogOutNodeAmplitudeSet(hdwf, c_int(0), NODE_CARRIER, c_double(0.8))
    dwf.FDwfAnalogOutNodeOffsetSet(hdwf, c_int(0), NODE_CARRIER, c_double(0.2))
    dwf.FDwfAnalogOutConfigure(hdwf, c_int(0), c_int(1))
    dwf.FDwfAnalogInFrequencySet(hdwf, c_double(200e3))
    dwf.FDwfAnalogInBufferSizeSet(hdwf, c_int(4000))
    dwf.FDwfAnalogInChannelEnableSet(hdwf, c_int(0), c_int(1))
    dwf.FDwfAnalogInChannelRangeSet(hdwf, c_int(0), c_double(5))
    dwf.FDwfAnalogInTriggerSourceSet(hdwf, TRIGSRC_NONE)
    dwf.FDwfAnalogInConfigure(hdwf, c_int(1), c_int(1))
    ok = acquire(hdwf)
    samples = read(hdwf, 0, 4000)
    rate = c_double()
    dwf.FDwfAnalogInFrequencyGet(hdwf, byref(rate))
    mean = sum(samples) / len(samples)
    # The sine's amplitude and frequency from its projection on sine and cosine at 2 kHz.
    inphase = sum((v - mean) * math.sin(2 * math.pi * 2000 * i / rate.value)
                  for i, v in enumerate(samples)) * 2 / len(samples)
    quadrature = sum((v - mean) * math.cos(2 * math.pi * 2000 * i / rate.value)
                     for i, v in enumerate(samples)) * 2 / len(samples)
    crossings = sum(1 for a, b in zip(samples, samples[1:]) if a < mean <= b)
    check(ok and abs(math.hypot(inphase, quadrature) - 0.8) < 0.005, "the sine's amplitude: 0.8 V")
    check(abs(mean - 0.2) < 0.005, "its offset: 0.2 V")
    check(crossings == 40, "its frequency: 40 periods in 20 ms, 2 kHz")
    valid = c_int()
    dwf.FDwfAnalogInStatusSamplesValid(hdwf, byref(valid))
    check(valid.value == 4000, "every sample of the buffer valid once done")
    part = (c_double * 10)()
    dwf.FDwfAnalogInStatusData2(hdwf, c_int(0), part, c_int(100), c_int(10))
    check(list(part) == samples[100:110], "part of the buffer from an index")


def trigger_position(hdwf):
    dwf.FDwfAnalogOutNodeFunctionSet(hdwf, c_int(0), NODE_CARRIER, FUNC_SQUARE)
    dwf.FDwfAnalogOutNodeFrequencySet(hdwf, c_int(0), NODE_CARRIER, c_double(250))
    dwf.FDwfAnalogOutNodeAmplitudeSet(hdwf, c_int(0), NODE_CARRIER, c_double(1))
    dwf.FDwfAnalogOutNodeOffsetSet(hdwf, c_int(0), NODE_CARRIER, c_double(0))
    dwf.FDwfAnalogOutConfigure(hdwf, c_int(0), c_int(1))
    dwf.FDwfAnalogInFrequencySet(hdwf, c_double(1e6))
    dwf.FDwfAnalogInBufferSizeSet(hdwf, c_int(2000))
    dwf.FDwfAnalogInTriggerSourceSet(hdwf, TRIGSRC_DETECTOR_ANALOG_IN)
    dwf.FDwfAnalogInTriggerChannelSet(hdwf, c_int(0))
    dwf.FDwfAnalogInTriggerLevelSet(hdwf, c_double(0))
    dwf.FDwfAnalogInTriggerConditionSet(hdwf, SLOPE_RISE)
    for seconds, expected in ((0.0, 1000), (0.4e-3, 600), (-0.7e-3, 1700)):
        dwf.FDwfAnalogInTriggerPositionSet(hdwf, c_double(seconds))
        dwf.FDwfAnalogInConfigure(hdwf, c_int(1), c_int(1))
        acquire(hdwf)
        samples = read(hdwf, 0, 2000)
        edge = next((i for i in range(1, 2000) if samples[i - 1] < 0 <= samples[i]), -1)
        check(edge == expected, "trigger position %g s: the edge at sample %d" % (seconds, edge))
    position = c_double()
    dwf.FDwfAnalogInTriggerPositionGet(hdwf, byref(position))
    check(position.value == -0.7e-3, "the position reads back")
    dwf.FDwfAnalogInTriggerPositionSet(hdwf, c_double(0))


def supplies(hdwf):
    channels = c_int()
    dwf.FDwfAnalogIOChannelCount(hdwf, byref(channels))
    labels = {}
    for channel in range(channels.value):
        name, label = create_string_buffer(32), create_string_buffer(16)
        dwf.FDwfAnalogIOChannelName(hdwf, c_int(channel), name, label)
        labels[label.value.decode()] = channel
    check({"V+", "V-"} <= set(labels), "the supplies are listed: " + ", ".join(labels))
    negative = labels["V-"]
    node_type = c_ubyte()
    dwf.FDwfAnalogIOChannelNodeInfo(hdwf, c_int(negative), c_int(1), byref(node_type))
    check(node_type.value == ANALOG_IO_VOLTAGE, "V-'s second node is its voltage")
    dwf.FDwfAnalogIOChannelNodeSet(hdwf, c_int(negative), c_int(0), c_double(1))
    dwf.FDwfAnalogIOChannelNodeSet(hdwf, c_int(negative), c_int(1), c_double(-2.5))
    reading, enabled = c_double(), c_int()
    for master, expected in ((0, 0.0), (1, -2.5)):
        dwf.FDwfAnalogIOEnableSet(hdwf, c_int(master))
        dwf.FDwfAnalogIOStatus(hdwf)
        dwf.FDwfAnalogIOChannelNodeStatus(hdwf, c_int(negative), c_int(1), byref(reading))
        dwf.FDwfAnalogIOEnableStatus(hdwf, byref(enabled))
        check(abs(reading.value - expected) < 1e-9 and enabled.value == master,
              "master enable %d: V- reads %g V" % (master, reading.value))
    dwf.FDwfAnalogIOEnableSet(hdwf, c_int(0))


def main():
    enumeration()
    hdwf = c_int()
    dwf.FDwfDeviceOpen(c_int(-1), byref(hdwf))
    if hdwf.value == 0:
        message = create_string_buffer(512)
        dwf.FDwfGetLastErrorMsg(message)
        print("FAIL  open: " + message.value.decode())
        return 1
    sine(hdwf)
    trigger_position(hdwf)
    supplies(hdwf)
    dwf.FDwfDeviceCloseAll()
    print("%d passed, %d failed" % (results["passed"], results["failed"]))
    return 0 if results["failed"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
