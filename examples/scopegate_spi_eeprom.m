% An SPI EEPROM with scopegate: a 25LC020A-type 256-byte EEPROM on DIO 4 (SCK), 5 (MOSI),
% 6 (MISO) and 7 (CS, active low), mode 0 at 1 MHz. The chip keeps a write only after its
% write enable (WREN, 0x06); a write (0x02, address, bytes) stays within a 16-byte page; the
% status register (RDSR, 0x05) shows the write enable latch (bit 1), which each write clears;
% a read (0x03, address) runs on through the memory.
%
% On the simulated instrument the chip is dwfsim('spidevice', 'eeprom', 7); on a real one,
% wire the chip and call with simulated = false.
%   addpath('<build>/lib'); result = scopegate_spi_eeprom()
% The result holds the address, the bytes written, the bytes read back and the status
% register before and after the write.
function result = scopegate_spi_eeprom(simulated)
  if nargin < 1
    simulated = true;
  end
  [sck, mosi, miso, cs] = deal(4, 5, 6, 7);
  if simulated
    dwfsim('reset');
    dwfsim('spidevice', 'eeprom', cs);
  end
  scopegate('spi', 'configure', 1e6, sck, mosi, miso, cs, 'mode', 0);
  address = 32;
  written = uint8('scopegate SPI!');
  scopegate('spi', 'write', 6);                           % WREN
  statusBefore = scopegate('spi', 'command', 5, [], 1);   % RDSR: WEL set
  scopegate('spi', 'write', [2, address, written]);       % WRITE, within one page
  statusAfter = scopegate('spi', 'command', 5, [], 1);    % the write cleared WEL
  readBack = scopegate('spi', 'command', [3, address], [], numel(written));  % READ
  printf('SPI EEPROM: status 0x%02X after WREN, 0x%02X after the write\n', statusBefore, ...
         statusAfter);
  printf('wrote "%s" at 0x%02X; read back "%s" (%s)\n', char(written), address, ...
         char(readBack'), strtrim(sprintf('%02X ', readBack)));
  result = struct('address', address, 'written', written(:), 'readBack', readBack, ...
                  'statusBefore', statusBefore, 'statusAfter', statusAfter);
end
