% A UART loop with scopegate: the instrument sends a line of text on DIO 10 at 115200 baud,
% 8 data bits, even parity, and reads what comes back on DIO 11.
%
% On the simulated instrument an echo listens on DIO 10 and sends each byte back on DIO 11
% (dwfsim('uartdevice', 'echo', 10, 11)); on a real one, jumper DIO 10 to DIO 11 (or wire a
% device that echoes) and call with simulated = false.
%   addpath('<build>/lib'); result = scopegate_uart_echo()
% The result holds the text sent, the bytes read back as text, and the index of the first
% byte with a parity error (0 for none).
function result = scopegate_uart_echo(simulated)
  if nargin < 1
    simulated = true;
  end
  tx = 10;
  rx = 11;
  if simulated
    dwfsim('reset');
    dwfsim('uartdevice', 'echo', tx, rx);
  end
  scopegate('uart', 'configure', 115200, tx, rx, 'parity', 'even');
  % Whatever the receiver holds from before is not this line's echo.
  scopegate('uart', 'read');
  sent = 'Hello from scopegate';
  scopegate('uart', 'write', sent);
  [data, parityError] = scopegate('uart', 'read', numel(sent), 1);
  received = char(data');
  printf('UART sent "%s" on DIO %d; read back "%s" on DIO %d (%d bytes, parity error at %d)\n', ...
         sent, tx, received, rx, numel(data), parityError);
  result = struct('sent', sent, 'received', received, 'parityError', parityError);
end
