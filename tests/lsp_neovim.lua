-- The language server in a real client: Neovim's built-in LSP client, headless. Opens the
-- scripts folder of a sample game folder, waits for the diagnostics, asks for completion inside
-- a bracket and hovers one. Run by CTest:
--   nvim --headless --clean -n -i NONE -c "luafile tests/lsp_neovim.lua"
-- with TESSAFORM_BINARY (the program) and TESSAFORM_TEST_DATA (tests/data) in the environment.
-- Exits with 0 when every check holds, else names the failed checks and exits with 1.

local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end

local function finish()
  if #failures == 0 then
    io.stdout:write('lsp_neovim: every check holds\n')
    vim.cmd('qall!')
  else
    io.stderr:write('lsp_neovim: failed:\n  ' .. table.concat(failures, '\n  ') .. '\n')
    vim.cmd('cquit 1')
  end
end

local ok, err = pcall(function()
  local binary = assert(os.getenv('TESSAFORM_BINARY'), 'TESSAFORM_BINARY is not set')
  local data = assert(os.getenv('TESSAFORM_TEST_DATA'), 'TESSAFORM_TEST_DATA is not set')

  -- The sample game folder: its log, and scripts that load in the order a, b, c.
  local game = vim.fn.tempname()
  local scripts = game .. '/scripts'
  vim.fn.mkdir(scripts, 'p')
  vim.fn.writefile(vim.fn.readfile(data .. '/pack/crafttweaker.log', 'b'),
    game .. '/crafttweaker.log', 'b')
  vim.fn.writefile({ '#priority 10', 'val ingot = <minecraft:iron_ingt>;' }, scripts .. '/a.zs')
  vim.fn.writefile({ '#priority 5', 'val x = [1,,2];' }, scripts .. '/b.zs')
  vim.fn.writefile({ 'print("later");' }, scripts .. '/c.zs')

  local exit_code
  local client_id = vim.lsp.start_client({
    name = 'tessaform',
    cmd = { binary, '--lsp' },
    root_dir = scripts,
    flags = { debounce_text_changes = 0 },
    on_exit = function(code) exit_code = code end,
  })
  check(client_id ~= nil, 'the server starts')
  if not client_id then return end

  vim.cmd('edit ' .. vim.fn.fnameescape(scripts .. '/c.zs'))
  local buffer = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buffer, client_id)

  local function diagnostics_of(name)
    local b = vim.uri_to_bufnr(vim.uri_from_fname(scripts .. '/' .. name))
    return vim.diagnostic.get(b)
  end
  local function find(list, pred)
    for _, d in ipairs(list) do
      if pred(d) then return d end
    end
  end

  -- The pack's lists are read, the scripts checked in load order.
  local unknown
  vim.wait(30000, function()
    unknown = find(diagnostics_of('a.zs'), function(d)
      return d.message:find('minecraft:iron_ingot', 1, true) ~= nil
    end)
    return unknown ~= nil and #diagnostics_of('c.zs') > 0
  end, 50)
  check(unknown ~= nil, 'a.zs: the unknown id with its suggestion minecraft:iron_ingot')
  if unknown then
    check(unknown.lnum == 1 and unknown.col == 12, 'a.zs: the unknown id at line 2, column 13')
    check(unknown.severity == vim.diagnostic.severity.ERROR, 'a.zs: the unknown id is an error')
  end
  local parse = diagnostics_of('b.zs')[1]
  check(parse ~= nil and parse.lnum == 1 and parse.col == 11,
    'b.zs: the parse error at the game\'s line 2, column 12')
  local skipped = diagnostics_of('c.zs')[1]
  check(skipped ~= nil and skipped.lnum == 0 and
    skipped.severity == vim.diagnostic.severity.INFO and
    skipped.message:find('b.zs', 1, true) ~= nil and skipped.message:find('2', 1, true) ~= nil,
    'c.zs: the notice that the game skips it, naming b.zs and its line')

  -- Completion inside a bracket being typed.
  vim.api.nvim_buf_set_lines(buffer, 0, -1, false,
    { 'val i = <minecraft:iro', 'val known = <minecraft:iron_ingot>;' })
  local uri = vim.uri_from_bufnr(buffer)
  local answers = vim.lsp.buf_request_sync(buffer, 'textDocument/completion', {
    textDocument = { uri = uri },
    position = { line = 0, character = 22 },
  }, 10000)
  local answer = answers and answers[client_id] and answers[client_id].result
  local items = answer and (answer.items or answer) or {}
  local iron = find(items, function(item) return item.label == 'minecraft:iron_ingot' end)
  check(iron ~= nil, 'completion inside <minecraft:iro offers minecraft:iron_ingot')
  check(iron ~= nil and iron.detail ~= nil and iron.detail:find('铁锭', 1, true) ~= nil,
    'the completion shows the display name 铁锭')

  -- Hover on a known bracket.
  answers = vim.lsp.buf_request_sync(buffer, 'textDocument/hover', {
    textDocument = { uri = uri },
    position = { line = 1, character = 16 },
  }, 10000)
  local hover = answers and answers[client_id] and answers[client_id].result
  local words = hover and hover.contents and (hover.contents.value or hover.contents) or ''
  check(type(words) == 'string' and words:find('铁锭', 1, true) ~= nil,
    'hover on <minecraft:iron_ingot> names 铁锭')

  -- A clean end: shutdown, exit, exit code 0.
  vim.lsp.stop_client(client_id)
  vim.wait(10000, function() return exit_code ~= nil end, 50)
  check(exit_code == 0, 'the server exits with 0 after shutdown (got ' .. tostring(exit_code) .. ')')
end)
if not ok then table.insert(failures, 'error: ' .. tostring(err)) end
finish()
