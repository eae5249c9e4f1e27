% "version" in Octave: both versions as char rows, with and without an instrument and without
% opening one; the build line names Octave's MEX interface; the version that help scopegate
% states is the module's; extra arguments and a fourth result are refused.
dwfsim('reset');
dwfsim('devices', 0);
[moduleVersion, libraryVersion] = scopegate('version');
expect_equal(moduleVersion, '1.0.0', 'the module''s version, the build''s');
expect_equal(libraryVersion, '3.21.3', 'the library''s version');
expect_equal(dwfsim('version'), '3.21.3 (simulated)', 'dwfsim names it as simulated');
expect_equal(dwfsim('log'), {'FDwfGetVersion(*)'}, 'no open, no probe');
[~, ~, build] = scopegate('version');
prefix = ['Octave ' OCTAVE_VERSION ' MEX; built with '];
expect_equal(strncmp(build, prefix, numel(prefix)), true, ['the build line: ' build]);
scopegate('version');
expect_equal(ans, moduleVersion, 'without a result asked for, the module''s version in ans');
dwfsim('devices', 1);

text = evalc('help scopegate');
expect_equal(isempty(strfind(text, ['Version ' moduleVersion])), false, ...
             'help scopegate states the module''s version');

expect_error(@() scopegate('version', 1), 'Argument:error', error_text('Argument', '', 106));
expect_error(@() scopegate('version', 'in'), 'Argument:error', error_text('Argument', '', 106));

% A call that asks for too many results, or whose library call fails, and what it raised.
function err = raised_by_version(results)
  err = [];
  try
    if results == 4
      [a, b, c, d] = scopegate('version');
    else
      [a, b] = scopegate('version');
    end
  catch err
  end
end

err = raised_by_version(4);
expect_equal(err.identifier, 'Argument:error', 'four results');
expected = error_text('Argument', 'Wrong number of left hand side arguments', 108);
expect_equal(err.message, ['scopegate: ' expected(1:end-1)], 'four results: 108');
dwfsim('fail', 'FDwfGetVersion', 1, 4, 'Not supported.');
err = raised_by_version(2);
expect_equal(err.identifier, 'API:error', 'the library refuses');
expect_equal(err.message, sprintf('scopegate: API error 4: Not supported.\nPosition: 107'), ...
             'the library refuses: 107');
