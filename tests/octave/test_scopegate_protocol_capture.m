% The protocols' traffic as the logic analyzer captures it, in Octave: 'capture', 'arm' before
% a UART write and an SPI command, and the bytes decoded from the samples alone: the UART's
% frames on TX and the echo's answer on RX (a start bit, the data least significant bit first,
% an even parity bit, a stop bit), the SPI bus in mode 3 (each bit as it was before SCK's rising
% edge while the select is low); and the I2C bus held low, SDA low in the capture from the hold.
dwfsim('reset');

% The bytes of frames on line (samples at rate): each start bit, the data least significant
% first and the parity and stop bits taken at the middle of their bit times; framed is true
% for a frame with even parity and its stop bit high.
function [bytes, framed] = decode_uart(line, rate, baud, bits)
  perBit = rate / baud;
  bytes = [];
  framed = logical([]);
  k = 2;
  while k <= numel(line)
    if line(k - 1) == 1 && line(k) == 0
      start = k - 0.5;
      at = @(bit) line(round(start + (bit + 0.5) * perBit));
      data = arrayfun(at, 1:bits);
      bytes(end + 1) = data * 2 .^ (0:bits - 1)';
      framed(end + 1) = at(0) == 0 && mod(sum(data) + at(bits + 1), 2) == 0 && at(bits + 2) == 1;
      k = round(start + (bits + 2.5) * perBit);
    else
      k = k + 1;
    end
  end
end

% The words on MOSI and MISO of bus (columns SCK, MOSI, MISO and an active-low select),
% most significant bit first: each bit as it was just before SCK's sampling edge, the leading
% edge (away from CPOL) with CPHA 0, the trailing one with CPHA 1.
function [mosi, miso] = decode_spi(bus, mode, bits)
  polarity = bitand(mode, 2) ~= 0;
  sampledAt = xor(polarity, bitand(mode, 1) == 0);
  sck = bus(:, 1);
  edges = find(sck(1:end - 1) ~= sck(2:end) & sck(2:end) == sampledAt & bus(2:end, 4) == 0) + 1;
  weights = 2 .^ (bits - 1:-1:0);
  mosi = weights * reshape(bus(edges - 1, 2), bits, []);
  miso = weights * reshape(bus(edges - 1, 3), bits, []);
end

% UART: 115200 baud, even parity, to the echo from DIO 10 back to DIO 11.
dwfsim('uartdevice', 'echo', 10, 11);
baud = 115200;
scopegate('uart', 'configure', baud, 10, 11, 'parity', 'even');
rate = scopegate('logic', 4096, 2e6, 10, 'falling');
scopegate('capture', 'arm');
scopegate('uart', 'write', 'Hi!');
lines = scopegate('capture', [10, 11]);
expect_equal(lines([1, end], :), ones(2, 2), 'both lines idle high before and after');
[tx, txFramed] = decode_uart(lines(:, 1), rate, baud, 8);
[rx, rxFramed] = decode_uart(lines(:, 2), rate, baud, 8);
expect_equal(char(tx), 'Hi!', 'TX decoded');
expect_equal(char(rx), 'Hi!', 'the echo on RX decoded');
expect_equal([txFramed, rxFramed], true(1, 6), 'each frame with its even parity and stop bit');
expect_equal(char(scopegate('uart', 'read', 3, 1)'), 'Hi!', 'what the receiver took in');

% SPI: the 25LC020A selected by DIO 7, in mode 3, at 1 MHz; a page written, then read back
% with the capture armed.
dwfsim('spidevice', 'eeprom', 7);
scopegate('spi', 'configure', 1e6, 4, 5, 6, 7, 'mode', 3);
scopegate('spi', 'write', 6);
scopegate('spi', 'write', [2 16 1 2 3]);
rate = scopegate('logic', 4096, 10e6, 7, 'falling');
scopegate('capture', 'arm');
readBack = scopegate('spi', 'command', [3 16], [], 3);
bus = scopegate('capture', [4, 5, 6, 7]);
expect_equal(bus([1, end], :), [1 0 0 1; 1 0 0 1], 'SCK idle high (CPOL 1), deselected');
[mosi, miso] = decode_spi(bus, 3, 8);
expect_equal(mosi, [3 16 0 0 0], 'MOSI decoded: READ at 0x10, then three words out');
expect_equal(miso, [0 0 1 2 3], 'MISO decoded: the chip''s three bytes');
expect_equal(readBack, uint8([1; 2; 3]), 'what the command read');
expect_equal(abs(mean(diff(find(diff(bus(:, 1)) > 0))) / (rate / 1e6) - 1) < 0.01, true, ...
             'SCK at 1 MHz');

% I2C: the bus held low pulls SDA low, and only SDA, from the hold on.
scopegate('i2c', 'configure', 100e3, 0, 1);
scopegate('logic', 1000, 1e6, 1, 'falling');
scopegate('capture', 'arm');
dwfsim('protocolfault', 'buslow', 1);
held = scopegate('capture', [0, 1]);
expect_equal(held([1, end], :), [1 1; 1 0], 'SCL and SDA high before, SDA low after');
expect_equal(sum(diff(held)), [0 -1], 'one edge: SDA falling');
dwfsim('protocolfault', 'none');
levels = scopegate('dio');
expect_equal(levels(1:2), [true true], 'SDA pulled high again once let go');
