// The grammar of the script language. The actions are those of CParseContext; a symbol's location is its first line.

%require "3.6"
%define api.pure full
%define api.prefix {script_}
%define api.location.type {int}
%define parse.error custom
%locations
%lex-param {script::CScanner& scanner}
%parse-param {script::CScanner& scanner} {script::CParseContext& context} {const script::Node*& program}

// The dangling "else", which goes to the nearest "if".
%expect 1

%code requires {
#include "client/script/compiler/ParseContext.h"
#include "client/script/compiler/Scanner.h"

namespace script
{
/// A string view that can be a member of the parser's union.
struct TokenText
{
    const char* data;
    size_t size;

    operator std::string_view() const { return {data, size}; }
};
} // namespace script
}

%code {
#include "client/script/Diagnostics.h"

using namespace script;

// The stacks start at their full size, so the parser owns no memory and its actions are free to throw.
#define YYINITDEPTH 10000
#define YYMAXDEPTH YYINITDEPTH

#define YYLLOC_DEFAULT(line, symbols, count) ((line) = YYRHSLOC(symbols, (count) ? 1 : 0))

static int script_lex(SCRIPT_STYPE* value, int* line, CScanner& scanner)
{
    const Token token = scanner.Next();
    value->text = {token.text.data(), token.text.size()};
    *line = token.line;
    return token.code;
}

// Syntax errors have their own function below, which leaves only this one.
static void script_error(int*, CScanner&, CParseContext&, const Node*&, const char*)
{
    Report("parser stack overflow");
}
}

%union {
    script::TokenText text;
    const script::Node* node;
    const script::Variable* variable;
}

%token TOKEN_END 0
%token <text> TOKEN_ID TOKEN_INTEGERVALUE TOKEN_FLOATVALUE TOKEN_BOOLVALUE TOKEN_STRINGVALUE
%token TOKEN_INT TOKEN_FLOAT TOKEN_BOOL TOKEN_STRING TOKEN_VOID
%token TOKEN_FOR TOKEN_WHILE TOKEN_IF TOKEN_ELSE TOKEN_SWITCH TOKEN_CASE TOKEN_DEFAULT
%token TOKEN_CONTINUE TOKEN_BREAK TOKEN_RETURN TOKEN_ENDSTATEMENT
%token TOKEN_LEFTPARENTHESIS TOKEN_RIGHTPARENTHESIS
%token TOKEN_LEFTBRACE TOKEN_RIGHTBRACE     // [ ]
%token TOKEN_LEFTBRACKET TOKEN_RIGHTBRACKET // { }
%token TOKEN_ERROR TOKEN_COMMA TOKEN_COLON
%token TOKEN_ASSIGNMENT TOKEN_COMPOUNDADDITION TOKEN_COMPOUNDSUBTRACTION TOKEN_COMPOUNDMULTIPLICATION
%token TOKEN_COMPOUNDDIVISION TOKEN_COMPOUNDREMINDER
%token TOKEN_AND TOKEN_OR
%token TOKEN_LESSTHAN TOKEN_LESSTHANOREQUAL TOKEN_MORETHAN TOKEN_MORETHANOREQUAL TOKEN_EQUALITY TOKEN_NOTEQUAL
%token TOKEN_ADDITION TOKEN_SUBTRACTION TOKEN_MULTIPLICATION TOKEN_DIVISION TOKEN_REMINDER TOKEN_NOT
%token PREFIXINCREMENT PREFIXDECREMENT TOKEN_INCREMENT TOKEN_DECREMENT
// Directives are scanned as a whole, but no rule accepts them.
%token TOKEN_INCLUDE TOKEN_DEFINE

%type <text> function_name
%type <variable> variable new_variable
%type <node> statement_list statement compound_statement expression_statement selection_statement cases case_one
%type <node> default iteration_statement for_expression for_init_statement optional_expression jump_statement
%type <node> declaration decl_specifiers declarator_list init_declarator array_initializer initializer_list
%type <node> argument_declaration_list argument_declaration function_definition
%type <node> constant_expression expression assignment_expression logical_or_expression logical_and_expression
%type <node> equality_expression relational_expression additive_expression multiplicative_expression
%type <node> unary_expression postfix_expression primary_expression

%%

program
    : statement_list { program = $1; }
    ;

statement_list
    : statement_list statement { $$ = context.MakeNode(@$, TYPE_STATEMENT_LIST, $1, $2); }
    | %empty                   { $$ = context.MakeNode(@$, TYPE_EMPTY_STATEMENT); }
    ;

statement
    : compound_statement
    | expression_statement
    | selection_statement
    | iteration_statement
    | jump_statement
    | error TOKEN_ENDSTATEMENT { $$ = context.MakeErrorStatement(@$); }
    | declaration
    | function_definition
    ;

compound_statement
    : TOKEN_LEFTBRACKET statement_list TOKEN_RIGHTBRACKET { $$ = $2; }
    ;

expression_statement
    : TOKEN_ENDSTATEMENT            { $$ = context.MakeNode(@$, TYPE_EMPTY_STATEMENT); }
    | expression TOKEN_ENDSTATEMENT { $$ = context.MakeNode(@$, TYPE_EXPRESSION, $1); }
    ;

selection_statement
    : TOKEN_IF TOKEN_LEFTPARENTHESIS expression TOKEN_RIGHTPARENTHESIS statement
        { $$ = context.MakeNode(@$, TYPE_IF_STATEMENT, $3, $5); }
    | TOKEN_IF TOKEN_LEFTPARENTHESIS expression TOKEN_RIGHTPARENTHESIS statement TOKEN_ELSE statement
        { $$ = context.MakeNode(@$, TYPE_IF_ELSE_STATEMENT, $3, $5, $7); }
    | TOKEN_SWITCH TOKEN_LEFTPARENTHESIS expression TOKEN_RIGHTPARENTHESIS
      TOKEN_LEFTBRACKET cases default TOKEN_RIGHTBRACKET
        { $$ = context.MakeNode(@$, TYPE_SWITCH_STATEMENT, $3, $6, $7); }
    ;

cases
    : case_one cases { $$ = context.MakeNode(@$, TYPE_SWITCH_CASES, $1, $2); }
    | case_one
    ;

case_one
    : TOKEN_CASE constant_expression TOKEN_COLON statement_list { $$ = context.MakeNode(@$, TYPE_CASE_ONE, $2, $4); }
    ;

default
    : TOKEN_DEFAULT TOKEN_COLON statement_list { $$ = context.MakeNode(@$, TYPE_DEFAULT, $3); }
    | %empty                                   { $$ = nullptr; }
    ;

iteration_statement
    : TOKEN_FOR TOKEN_LEFTPARENTHESIS for_expression TOKEN_RIGHTPARENTHESIS statement
        { $$ = context.MakeNode(@$, TYPE_FOR_STATEMENT, $3, $5); }
    | TOKEN_WHILE TOKEN_LEFTPARENTHESIS expression TOKEN_RIGHTPARENTHESIS statement
        { $$ = context.MakeNode(@$, TYPE_WHILE_STATEMENT, $3, $5); }
    ;

for_expression
    : for_init_statement optional_expression TOKEN_ENDSTATEMENT optional_expression
        { $$ = context.MakeNode(@$, TYPE_FOR_EXPRESSION, $1, $2, $4); }
    ;

for_init_statement
    : expression_statement
    | declaration
    ;

optional_expression
    : expression
    | %empty { $$ = nullptr; }
    ;

jump_statement
    : TOKEN_BREAK TOKEN_ENDSTATEMENT                      { $$ = context.MakeNode(@$, TYPE_BREAK_STATEMENT); }
    | TOKEN_CONTINUE TOKEN_ENDSTATEMENT                   { $$ = context.MakeNode(@$, TYPE_CONTINUE_STATEMENT); }
    | TOKEN_RETURN optional_expression TOKEN_ENDSTATEMENT { $$ = context.MakeNode(@$, TYPE_RETURN_STATEMENT, $2); }
    ;

declaration
    : decl_specifiers declarator_list TOKEN_ENDSTATEMENT { $$ = context.EndDeclaration(@$, $1, $2); }
    ;

decl_specifiers
    : TOKEN_VOID   { $$ = context.MakeSpecifier(@$, TYPE_SPECIFIER_VOID); }
    | TOKEN_INT    { $$ = context.MakeSpecifier(@$, TYPE_SPECIFIER_INT); }
    | TOKEN_FLOAT  { $$ = context.MakeSpecifier(@$, TYPE_SPECIFIER_FLOAT); }
    | TOKEN_BOOL   { $$ = context.MakeSpecifier(@$, TYPE_SPECIFIER_BOOL); }
    | TOKEN_STRING { $$ = context.MakeSpecifier(@$, TYPE_SPECIFIER_STRING); }
    ;

variable
    : TOKEN_ID { $$ = context.FindVariable(@$, $1); }
    ;

new_variable
    : TOKEN_ID { $$ = context.DeclareVariable(@$, $1); }
    ;

declarator_list
    : init_declarator
    | declarator_list TOKEN_COMMA init_declarator { $$ = context.MakeNode(@$, TYPE_DECLARATOR_LIST, $1, $3); }
    ;

init_declarator
    : new_variable TOKEN_ASSIGNMENT assignment_expression
        { $$ = context.MakeVariableNode(@$, TYPE_INIT_DECLARATION, $1, $3); }
    | new_variable
        { $$ = context.MakeVariableNode(@$, TYPE_NORMAL_DECLARATION, $1); }
    | TOKEN_ID TOKEN_LEFTBRACE TOKEN_RIGHTBRACE array_initializer
        { $$ = context.DeclareArray(@$, $1, nullptr, $4); }
    | TOKEN_ID TOKEN_LEFTBRACE constant_expression TOKEN_RIGHTBRACE array_initializer
        { $$ = context.DeclareArray(@$, $1, $3, $5); }
    | TOKEN_ID TOKEN_LEFTBRACE constant_expression TOKEN_RIGHTBRACE
        { $$ = context.DeclareArray(@$, $1, $3, nullptr); }
    ;

array_initializer
    : TOKEN_ASSIGNMENT TOKEN_LEFTBRACKET initializer_list TOKEN_RIGHTBRACKET { $$ = $3; }
    ;

initializer_list
    : assignment_expression
    | assignment_expression TOKEN_COMMA initializer_list { $$ = context.MakeNode(@$, TYPE_INITIALIZER_LIST, $1, $3); }
    ;

argument_declaration_list
    : argument_declaration
    | argument_declaration TOKEN_COMMA argument_declaration_list
        { $$ = context.MakeNode(@$, TYPE_ARGUMENT_DECLARATION_LIST, $1, $3); }
    | %empty
        { $$ = nullptr; }
    ;

argument_declaration
    : decl_specifiers new_variable { $$ = context.MakeVariableNode(@$, TYPE_ARGUMENT_DECLARATION, $2, $1); }
    | decl_specifiers              { $$ = $1; context.Symbols().SkipParameter(); }
    ;

function_name
    : TOKEN_ID { $$ = $1; context.BeginFunction(@$); }
    ;

function_decl_end
    : TOKEN_ENDSTATEMENT
    ;

function_def_start
    : TOKEN_LEFTBRACKET { context.Symbols().BeginBody(); }
    ;

function_definition
    : decl_specifiers function_name TOKEN_LEFTPARENTHESIS argument_declaration_list TOKEN_RIGHTPARENTHESIS
      function_def_start statement_list TOKEN_RIGHTBRACKET
        { $$ = context.EndFunction(*$1, $2, $4, $7); }
    | decl_specifiers function_name TOKEN_LEFTPARENTHESIS argument_declaration_list TOKEN_RIGHTPARENTHESIS
      function_decl_end
        { $$ = context.EndFunction(*$1, $2, $4, nullptr); }
    ;

constant_expression
    : TOKEN_INTEGERVALUE { $$ = context.MakeConstant(@$, $1, Type::Int); }
    | TOKEN_FLOATVALUE   { $$ = context.MakeConstant(@$, $1, Type::Float); }
    | TOKEN_BOOLVALUE    { $$ = context.MakeConstant(@$, $1, Type::Bool); }
    | TOKEN_STRINGVALUE  { $$ = context.MakeConstant(@$, $1, Type::String); }
    ;

expression
    : assignment_expression
    | assignment_expression TOKEN_COMMA expression { $$ = context.MakeNode(@$, TYPE_EXPRESSION_LIST, $1, $3); }
    ;

assignment_expression
    : logical_or_expression
    | variable TOKEN_ASSIGNMENT assignment_expression
        { $$ = context.MakeVariableNode(@$, TYPE_ASSIGNMENT_EXPESSION, $1, $3); }
    | variable TOKEN_COMPOUNDADDITION assignment_expression
        { $$ = context.MakeVariableNode(@$, TYPE_COMPOUND_ADDITION, $1, $3); }
    | variable TOKEN_COMPOUNDSUBTRACTION assignment_expression
        { $$ = context.MakeVariableNode(@$, TYPE_COMPOUND_SUBTRACTION, $1, $3); }
    | variable TOKEN_COMPOUNDMULTIPLICATION assignment_expression
        { $$ = context.MakeVariableNode(@$, TYPE_COMPOUND_MULTIPLICATION, $1, $3); }
    | variable TOKEN_COMPOUNDDIVISION assignment_expression
        { $$ = context.MakeVariableNode(@$, TYPE_COMPOUND_DIVISION, $1, $3); }
    | variable TOKEN_COMPOUNDREMINDER assignment_expression
        { $$ = context.MakeVariableNode(@$, TYPE_COMPOUND_REMINDER, $1, $3); }
    ;

logical_or_expression
    : logical_and_expression
    | logical_or_expression TOKEN_OR logical_and_expression
        { $$ = context.MakeNode(@$, TYPE_OR_EXPRESSION, $1, $3); }
    ;

logical_and_expression
    : equality_expression
    | logical_and_expression TOKEN_AND equality_expression
        { $$ = context.MakeNode(@$, TYPE_AND_EXPRESSION, $1, $3); }
    ;

equality_expression
    : relational_expression
    | equality_expression TOKEN_EQUALITY relational_expression
        { $$ = context.MakeNode(@$, TYPE_EQUALITY_EXPRESSION, $1, $3); }
    | equality_expression TOKEN_NOTEQUAL relational_expression
        { $$ = context.MakeNode(@$, TYPE_NOTEQAUL_EXPRESSION, $1, $3); }
    ;

relational_expression
    : additive_expression
    | relational_expression TOKEN_LESSTHAN additive_expression
        { $$ = context.MakeNode(@$, TYPE_LESSTHAN_EXPRESSION, $1, $3); }
    | relational_expression TOKEN_MORETHAN additive_expression
        { $$ = context.MakeNode(@$, TYPE_MORETHAN_EXPRESSION, $1, $3); }
    | relational_expression TOKEN_LESSTHANOREQUAL additive_expression
        { $$ = context.MakeNode(@$, TYPE_LESSTHANOREQUAL_EXPRESSION, $1, $3); }
    | relational_expression TOKEN_MORETHANOREQUAL additive_expression
        { $$ = context.MakeNode(@$, TYPE_MORETHANOREQUAL_EXPRESSION, $1, $3); }
    ;

additive_expression
    : multiplicative_expression
    | additive_expression TOKEN_ADDITION multiplicative_expression
        { $$ = context.MakeNode(@$, TYPE_ADDITION_EXPRESSION, $1, $3); }
    | additive_expression TOKEN_SUBTRACTION multiplicative_expression
        { $$ = context.MakeNode(@$, TYPE_SUBTRACTION_EXPRESSION, $1, $3); }
    ;

multiplicative_expression
    : unary_expression
    | multiplicative_expression TOKEN_MULTIPLICATION unary_expression
        { $$ = context.MakeNode(@$, TYPE_MULTIPLICATION_EXPRESSION, $1, $3); }
    | multiplicative_expression TOKEN_DIVISION unary_expression
        { $$ = context.MakeNode(@$, TYPE_DIVISION_EXPRESSION, $1, $3); }
    | multiplicative_expression TOKEN_REMINDER unary_expression
        { $$ = context.MakeNode(@$, TYPE_REMINDER_EXPRESSION, $1, $3); }
    ;

unary_expression
    : postfix_expression
    | TOKEN_INCREMENT variable   { $$ = context.MakeVariableNode(@$, TYPE_PREFIXINCREMENT, $2); }
    | TOKEN_DECREMENT variable   { $$ = context.MakeVariableNode(@$, TYPE_PREFIXDECREMENT, $2); }
    | TOKEN_NOT unary_expression { $$ = context.MakeNode(@$, TYPE_NOT_EXPRESSION, $2); }
    ;

postfix_expression
    : primary_expression
    | variable TOKEN_LEFTBRACE expression TOKEN_RIGHTBRACE
        { $$ = context.MakeVariableNode(@$, TYPE_ARRAY_INDEXING, $1, $3); }
    | TOKEN_ID TOKEN_LEFTPARENTHESIS expression TOKEN_RIGHTPARENTHESIS
        { $$ = context.MakeCall(@$, $1, $3); }
    | TOKEN_ID TOKEN_LEFTPARENTHESIS TOKEN_RIGHTPARENTHESIS
        { $$ = context.MakeCall(@$, $1, nullptr); }
    | variable TOKEN_INCREMENT
        { $$ = context.MakeVariableNode(@$, TYPE_POSTFIXINCREMENT, $1); }
    | variable TOKEN_DECREMENT
        { $$ = context.MakeVariableNode(@$, TYPE_POSTFIXDECREMENT, $1); }
    ;

primary_expression
    : constant_expression
    | TOKEN_LEFTPARENTHESIS expression TOKEN_RIGHTPARENTHESIS { $$ = context.MakeNode(@$, TYPE_EXPRESSION, $2); }
    | variable                                                { $$ = context.MakeVariableNode(@$, TYPE_VARIABLE, $1); }
    ;

%%

static int yyreport_syntax_error(const yypcontext_t* parser, CScanner&, CParseContext&, const Node*&)
{
    // The count is 0 when more tokens than these would do.
    constexpr int kMaxListed = 4;
    yysymbol_kind_t expected[kMaxListed];
    const int count = yypcontext_expected_tokens(parser, expected, kMaxListed);

    std::string message = "parse error";
    for (int i = 0; i < count; ++i)
        message += (i == 0 ? ", expecting `" : " or `") + std::string(yysymbol_name(expected[i])) + '\'';
    Report(message);
    return 0;
}

void script::ScriptParse(CParseContext& context, std::string_view source)
{
    CScanner scanner(source);
    const Node* program = nullptr;
    if (script_parse(scanner, context, program) == 0)
        context.SetProgram(program);
}
