% An I2C EEPROM with scopegate, and its bus on the logic analyzer: a 24C02-type 256-byte
% EEPROM at address 0x50 on DIO 0 (SCL) and DIO 1 (SDA), at 100 kHz. A page of 8 bytes is
% written from word address 0x00 (the address byte, the word address, the data, then the stop
% that starts the chip's write), then read back (the word address written, a repeated start, the
% 8 bytes read). Before each transfer 'capture', 'arm' arms the logic analyzer on SDA falling,
% the start condition, so the next 'capture' returns the transfer as the pins saw it. The bytes
% are decoded from those samples alone (SDA taken at each rising edge of SCL) and drawn over the
% two traces.
%
% On the simulated instrument the chip is dwfsim('i2cdevice', 'eeprom', 80), on a bus with
% pull-ups; on a real one, wire the chip with pull-ups on SCL and SDA and call with
% simulated = false.
%   addpath('<build>/lib'); result = scopegate_i2c_eeprom('<folder for the PNG>')
% The result holds the bytes written and read back, and for each transfer ('write' and
% 'readBack') the captured samples (t in seconds from the start condition, scl, sda) and what
% was decoded from them (decoded.text, and the events). With an empty folder nothing is plotted.
function result = scopegate_i2c_eeprom(outputFolder, simulated)
  if nargin < 1
    outputFolder = pwd;
  end
  if nargin < 2
    simulated = true;
  end
  address = 80;  % 0x50
  [scl, sda] = deal(0, 1);
  if simulated
    dwfsim('reset');
    dwfsim('i2cdevice', 'eeprom', address);
  end
  scopegate('i2c', 'configure', 100e3, scl, sda);
  % 10 samples a bit; the trigger, in the middle of the 4096 samples, leaves 2 ms after it.
  samples = 4096;
  rate = scopegate('logic', samples, 1e6, sda, 'falling');
  word = 0;
  page = uint8('I2C page');

  scopegate('capture', 'arm');
  scopegate('i2c', 'write', address, [word, page]);
  write = busCapture(scopegate('capture', [scl, sda]), rate);
  % The 24C02 writes its page at the stop; the simulated chip at once, a real one within 5 ms,
  % and it does not acknowledge until done.
  pause(0.005);
  scopegate('capture', 'arm');
  readBack = scopegate('i2c', 'writeread', address, word, numel(page));
  read = busCapture(scopegate('capture', [scl, sda]), rate);

  printf('I2C EEPROM at 0x%02X: wrote "%s" at word address 0x%02X, read back "%s"\n', ...
         address, char(page), word, char(readBack'));
  printf('the bus, decoded from the captured samples:\n  write:     %s\n  read back: %s\n', ...
         write.decoded.text, read.decoded.text);

  result = struct('address', address, 'written', page(:), 'readBack', readBack, ...
                  'write', write, 'read', read);
  if ~isempty(outputFolder)
    plotBus(result, scl, sda, fullfile(outputFolder, 'scopegate_i2c.png'));
  end
end

% The samples of one capture and the bus decoded from them. The trigger is sample
% floor(n/2) + 1.
function capture = busCapture(levels, rate)
  n = size(levels, 1);
  first = floor(n / 2) + 1;
  capture.t = ((1:n)' - first) / rate;
  capture.scl = levels(:, 1);
  capture.sda = levels(:, 2);
  capture.decoded = decodeI2c(capture.scl, capture.sda);
end

% Starts ('S', 'Sr'), stops ('P') and bytes from SCL and SDA samples: SDA changing while SCL is
% high is a start (falling) or a stop (rising); otherwise a bit is SDA at a rising edge of SCL,
% 8 bits a byte, most significant first, the ninth its acknowledge (low: acknowledged). Each
% event holds its kind, the samples it spans, and a byte's value and acknowledge.
function decoded = decodeI2c(scl, sda)
  events = struct('kind', {}, 'first', {}, 'last', {}, 'value', {}, 'ack', {});
  inTransfer = false;
  bits = [];
  bitSamples = [];
  for k = 2:numel(scl)
    if scl(k - 1) && scl(k) && sda(k - 1) ~= sda(k)
      if sda(k)
        kind = 'P';
      elseif inTransfer
        kind = 'Sr';
      else
        kind = 'S';
      end
      events(end + 1) = struct('kind', kind, 'first', k, 'last', k, 'value', [], 'ack', []);
      inTransfer = ~sda(k);
      bits = [];
      bitSamples = [];
    elseif ~scl(k - 1) && scl(k) && inTransfer
      bits(end + 1) = sda(k);
      bitSamples(end + 1) = k;
      if numel(bits) == 9
        value = bits(1:8) * 2 .^ (7:-1:0)';
        events(end + 1) = struct('kind', 'byte', 'first', bitSamples(1), ...
                                 'last', bitSamples(9), 'value', value, 'ack', ~bits(9));
        bits = [];
        bitSamples = [];
      end
    end
  end
  % As text: the address byte as the 7-bit address and R or W, data in hex, + an acknowledge.
  words = cell(1, numel(events));
  afterStart = false;
  for k = 1:numel(events)
    e = events(k);
    if strcmp(e.kind, 'byte')
      words{k} = [byteLabel(e.value, afterStart), choose(e.ack, '+', '-')];
      afterStart = false;
    else
      words{k} = e.kind;
      afterStart = ~strcmp(e.kind, 'P');
    end
  end
  decoded = struct('events', events, 'text', strjoin(words, ' '));
end

function label = byteLabel(value, isAddress)
  if isAddress
    label = sprintf('%02X %s', floor(value / 2), choose(mod(value, 2), 'R', 'W'));
  elseif value >= 32 && value < 127
    label = sprintf('%02X ''%c''', value, value);
  else
    label = sprintf('%02X', value);
  end
end

function value = choose(condition, yes, no)
  if condition
    value = yes;
  else
    value = no;
  end
end

% The two transfers one above the other, each with SCL over SDA and the decoded bytes over SDA.
function plotBus(result, scl, sda, pngFile)
  warning('off', 'Octave:gnuplot-graphics');
  graphics_toolkit('gnuplot');
  figure('visible', 'off', 'position', [0, 0, 1000, 560]);
  captures = {result.write, result.read};
  titles = {sprintf('Page write: ''%s'' to word address 0x00 of the EEPROM at 0x%02X', ...
                    char(result.written'), result.address), ...
            'Read back: the word address, a repeated start (Sr), the 8 bytes (the last not acknowledged)'};
  % One time axis for both: from just before the start to just after the longer transfer.
  ends = cellfun(@(c) c.t(c.decoded.events(end).last), captures);
  shownTo = max(ends) + 30e-6;
  for p = 1:2
    c = captures{p};
    subplot(2, 1, p);
    hold on;
    shown = c.t >= -30e-6 & c.t <= shownTo;
    t = c.t(shown) * 1e3;
    [x, y] = stairs(t, 1.6 + 0.8 * c.scl(shown));
    plot(x, y, 'LineWidth', 1.2);
    [x, y] = stairs(t, 0.8 * c.sda(shown));
    plot(x, y, 'LineWidth', 1.2);
    afterStart = false;
    for e = c.decoded.events
      at = c.t([e.first, e.last]) * 1e3;
      if strcmp(e.kind, 'byte')
        label = byteLabel(e.value, afterStart);
        afterStart = false;
        % The byte's span, and its acknowledge (A) or its absence (N) at the ninth bit.
        plot(at(1) + [0, 0], [-0.15, 1.0], ':', 'color', [0.5, 0.5, 0.5]);
        text(mean(at), 1.15, label, 'horizontalalignment', 'center', 'fontsize', 8);
        text(at(2), -0.3, choose(e.ack, 'A', 'N'), 'horizontalalignment', 'center', ...
             'fontsize', 7, 'color', [0.4, 0.4, 0.4]);
      else
        afterStart = ~strcmp(e.kind, 'P');
        text(at(1), 2.65, e.kind, 'horizontalalignment', 'center', 'fontsize', 9, ...
             'fontweight', 'bold');
      end
    end
    hold off;
    set(gca, 'ytick', [0.4, 2.0], 'yticklabel', {sprintf('SDA (DIO %d)', sda), ...
                                                 sprintf('SCL (DIO %d)', scl)});
    ylim([-0.5, 2.9]);
    xlim([-30e-6, shownTo] * 1e3);
    title(titles{p});
    if p == 2
      xlabel('time from the start condition (ms): captured with ''capture'', ''arm'', decoded from the samples');
    end
  end
  warnings = warning('off', 'all');
  print(pngFile, '-dpngcairo', '-r80');
  warning(warnings);
  close;
  printf('Plot saved to %s\n', pngFile);
end
