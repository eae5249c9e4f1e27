% The protocols in Octave against the simulated peers: an I2C EEPROM written a page and read
% back, an SPI EEPROM with its write latch, a UART echo; the NAK error and the [rx, nak] form;
% the dwfsim controls' refusals; and the protocols' own refusals, in a table.
dwfsim('reset');

% I2C: a page to the 24C02 at 0x50, read back from its word address.
dwfsim('i2cdevice', 'eeprom', 80);
scopegate('i2c', 'configure', 100e3, 0, 1);
expect_equal(scopegate('i2c', 'scan'), 80, 'the addresses that acknowledge');
scopegate('i2c', 'write', 80, [8, uint8(1:8)]);
rx = scopegate('i2c', 'writeread', 80, 8, 8);
expect_equal(rx, uint8(1:8)', 'the page read back');
expect_equal(dwfsim('i2cdevice', 'memory', 80)(9:16), 1:8, 'what the chip holds');
[rx, nak] = scopegate('i2c', 'read', 81, 2);
expect_equal(nak, 1, 'NAK index of an address nobody answers');
expect_error(@() scopegate('i2c', 'write', 81, 'x'), 'Function:error', error_text('Function', ...
             'The I2C device at address 0x51 (81) did not acknowledge its address: NAK at byte 1', ...
             1818));
dwfsim('protocolfault', 'buslow', 1);
expect_error(@() scopegate('i2c', 'read', 80, 1), 'Function:error', error_text('Function', ...
             ['The I2C bus is not free: SCL or SDA stays low. Check the pull-ups, and that no ' ...
              'device holds the bus'], 1819));
dwfsim('protocolfault', 'none');

% SPI: the 25LC020A selected by DIO 7 keeps a write only after WREN.
dwfsim('spidevice', 'eeprom', 7);
scopegate('spi', 'configure', 1e6, 4, 5, 6, 7);
scopegate('spi', 'write', [2 16 1 2 3]);
expect_equal(scopegate('spi', 'command', [3 16], [], 3), uint8([255; 255; 255]), 'no WREN');
scopegate('spi', 'write', 6);
expect_equal(scopegate('spi', 'transfer', [5 0]), uint8([0; 2]), 'status with WEL');
scopegate('spi', 'write', [2 16 1 2 3]);
expect_equal(scopegate('spi', 'command', [3 16], [], 3), uint8([1; 2; 3]), 'written');
expect_equal(scopegate('spi', 'read', 2), uint8([0; 0]), 'deselected: nothing answers');

% UART: the echo sends each byte back.
dwfsim('uartdevice', 'echo', 10, 11);
scopegate('uart', 'configure', 115200, 10, 11, 'parity', 'even');
scopegate('uart', 'write', 'Hello');
[data, parity] = scopegate('uart', 'read', 5, 1);
expect_equal(char(data'), 'Hello', 'the echo');
expect_equal(parity, 0, 'no parity error');
dwfsim('protocolfault', 'parity', 1);
scopegate('uart', 'write', uint8([1 2]));
lastwarn('');
data = scopegate('uart', 'read');
[message, identifier] = lastwarn();
expect_equal(identifier, 'Function:Warning:UartParity', 'a parity error warns');
expect_equal(data, uint8([1; 2]), 'the bytes, flagged');
data = scopegate('uart', 'read', 3, 0.01);
[message, identifier] = lastwarn();
expect_equal({identifier, message}, {'Function:Warning:UartTimeout', ...
              'scopegate: The UART received 0 of 3 bytes within 0.01 s'}, 'a read that times out');
expect_equal(size(data), [0 1], 'nothing came');

% The protocols' refusals: identifier, text and position, in one table.
refusals = {
  @() scopegate('uart'), 'Argument', 'Valid actions for uart are: configure, write and read', 1701
  @() scopegate('uart', 'configure', 9600, 3, 3), 'Value', ...
      'TX and RX must be different pins, not both DIO 3', 1708
  @() scopegate('uart', 'configure', 9600, 1, 2, 'parity', 'mark'), 'Value', ...
      'Valid values for parity are: none, odd and even', 1713
  @() scopegate('uart', 'write', {1}), 'Value', ...
      'Data must be a char row, a uint8 vector, or a vector of whole numbers from 0 to 255', 1719
  @() scopegate('uart', 'write', [1 300]), 'Value', ...
      'With 8 bits per word, data must lie within 0 and 255', 1721
  @() scopegate('spi', 'configure', 1e6, 4, 5, 6, 7, 'bits', 0), 'Value', ...
      'Bits must be a whole number from 1 to 32', 1765
  @() scopegate('spi', 'transfer', []), 'Value', 'Data must have 1 to 65536 elements', 1771
  @() scopegate('i2c', 'read', 128, 1), 'Value', ...
      'Address must be the 7-bit address, a whole number from 0 to 127', 1813
  @() scopegate('i2c', 'configure', 100e3, 0, 16), 'Value', ...
      'SDA must be a digital pin from 0 to 15', 1807
};
for k = 1:rows(refusals)
  [call, kind, text, position] = refusals{k, :};
  expect_error(call, [kind ':error'], error_text(kind, text, position));
end

% The peers' controls refuse what they cannot be.
try
  dwfsim('i2cdevice', 'eeprom', 200);
  error('test:noError', 'an address of 200 was taken');
catch err
  expect_equal(err.identifier, 'dwfsim:usage', 'dwfsim refuses a bad address');
end
