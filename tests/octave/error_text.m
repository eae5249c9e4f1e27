% error_text(kind, description, position): the message of an 'Argument', 'Value' or 'Function'
% error as the module formats it, help hint and final line break included (expect_error takes
% it as it is).
function text = error_text(kind, description, position)
  hint = sprintf('Bitte help scopegate f\303\274r Details zur Benutzung aufrufen');
  switch kind
    case 'Argument'
      text = sprintf('Argument error: %s\nPosition: %d\n%s\n', description, position, hint);
    case 'Value'
      text = sprintf('Value error: %s\nPosition: %d\n%s\n', description, position, hint);
    case 'Function'
      text = sprintf('Function error: %s\nPosition: %d', description, position);
    otherwise
      error('test:kind', 'no error kind %s', kind);
  end
end
