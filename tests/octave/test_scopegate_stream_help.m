% What help scopegate lists as refused and as working while a stream runs is what a running
% stream refuses and allows: the list is read from the help text, checked against the stream
% rule of the command table (gateway/command_table.cpp), and each word called mid-stream.
dwfsim('reset');
dwfsim('devices', 2);
text = regexprep(evalc('help scopegate'), '[\s%]+', ' ');
found = regexp(text, ['While a stream runs, (.*?) are refused \(Function:error "([^"]*)", ' ...
                      'positions ([^)]*)\); (.*?) work\.'], 'tokens', 'once');
expect_equal(numel(found), 4, 'the streaming list in the help');
refused = regexp(found{1}, '''(\w+)''', 'tokens');
refused = [refused{:}];
positions = str2double(regexp(found{3}, '\d+', 'match'));
working = regexp(found{4}, '''(\w+)''', 'tokens');
working = [working{:}];
expect_equal(numel(refused), numel(positions), 'a position for each refused word');

% The table's rows: the word, then its position when a stream refuses it (0: it works).
root = fileparts(fileparts(fileparts(mfilename('fullpath'))));
table = fileread(fullfile(root, 'gateway', 'command_table.cpp'));
rows = regexp(table, '\{"(\w+)", \w+, (?:true|false), (?:true|false), (\d+),', 'tokens');
words = cellfun(@(row) row{1}, rows, 'UniformOutput', false);
rule = cellfun(@(row) str2double(row{2}), rows);
% "read" and "stop" are the stream's own words.
listed = setdiff(words, {'read', 'stop'});
expect_equal(sort([refused, working]), sort(listed), 'every word of the table is in one list');
for k = 1:numel(refused)
  expect_equal(positions(k), rule(strcmp(words, refused{k})), ['the position of ' refused{k}]);
end
for k = 1:numel(working)
  expect_equal(rule(strcmp(words, working{k})), 0, [working{k} ' works during a stream']);
end

% One valid call of each word, on pins of their own.
state = dwfsim('state');
second = state.devices(2).serial;
dwfsim('i2cdevice', 'eeprom', 80);
calls = struct('configure', @() scopegate('configure', 1000, 1e6, 2.5, 'decimate'), ...
               'in', @() scopegate('in', 1), ...
               'start', @() scopegate('start', 1), ...
               'open', @() scopegate('open', second), ...
               'out', @() scopegate('out', 1, 0.5), ...
               'wave', @() scopegate('wave', 2, 'sine', 1000, 1, 0), ...
               'aio', @() scopegate('aio'), ...
               'devices', @() evalc('scopegate(''devices'')'), ...
               'version', @() scopegate('version'), ...
               'dio', @() scopegate('dio', 12, 1), ...
               'logic', @() scopegate('logic', 1000, 1e6), ...
               'capture', @() scopegate('capture'), ...
               'pattern', @() scopegate('pattern', 13, 'clock', 1e3), ...
               'uart', @() scopegate('uart', 'configure', 115200, 10, 11), ...
               'spi', @() scopegate('spi', 'configure', 1e6, 4, 5, 6, 7), ...
               'i2c', @() scopegate('i2c', 'configure', 100e3, 0, 1));
expect_equal(sort(fieldnames(calls)'), sort(listed), 'a call for every word');
scopegate('configure', 1000, 1e6, 2.5, 'decimate');
scopegate('start', 1);
for k = 1:numel(refused)
  expect_error(calls.(refused{k}), 'Function:error', ...
               error_text('Function', found{2}, positions(k)));
end
for k = 1:numel(working)
  calls.(working{k})();
end
scopegate('stop');
clear scopegate
